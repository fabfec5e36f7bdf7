#pragma once

#include <QList>
#include <QStringList>

#include "l10n/app_locale.h"

// The seven locales that have a message table, in registry order: "en", "ja", "ko", "ru", "vi",
// "zh_CN", "zh_TW". Loading them needs no work of its own: a table is built from its data file
// at the first request for it.
const QStringList& registeredLocaleNames();

// Whether the name is registered exactly as written ("zh_CN", not "zh-CN" or "zh_cn").
bool hasLocaleLoader(const QString& name);

// The registered names as locales, in registry order: the supported-locale list.
QList<AppLocale> supportedLocales();
