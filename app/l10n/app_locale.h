#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "base/record.h"

// A locale as the settings and the operating system give it: a language code with optional
// script and country codes. The codes are kept as given; the alias readers below map old codes
// to their current ones.
struct AppLocale {
  QString languageCode;
  std::optional<QString> scriptCode;
  std::optional<QString> countryCode;

  QUORVANE_RECORD(AppLocale, languageCode, scriptCode, countryCode)
};

// The language code with a deprecated code replaced by its current one ("iw" reads as "he").
QString currentLanguageCode(const AppLocale& locale);

// The country code with a deprecated code replaced by its current one ("BU" reads as "MM").
std::optional<QString> currentCountryCode(const AppLocale& locale);

// The codes that are present and not empty, current ones, joined by "_" ("zh_Hant_TW").
QString localeText(const AppLocale& locale);

// A stored locale text: "ja", "zh_CN", "zh_Hant_TW"; none for no text or another number of parts.
std::optional<AppLocale> parseLocale(const std::optional<QString>& text);

// A language tag of the operating system, "-" or "_" separated ("zh-Hant-TW", "en_US").
std::optional<AppLocale> localeFromTag(const QString& tag);

// The operating system's current locale (language and country).
AppLocale systemLocale();

// The operating system's preferred locales, most preferred first.
QList<AppLocale> systemPreferredLocales();
