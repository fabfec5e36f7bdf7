#pragma once

#include <QList>

#include "l10n/app_locale.h"

// The best supported locale for the preferred ones, most preferred first: the first supported
// locale when none is preferred; otherwise, preferred locale by preferred locale, an equal
// language, script and country, else equal language and script, else equal language and
// country. Failing those, the first supported locale of the same language (taken at once for
// the first preferred locale unless the second has the same language), else the first of the
// same country, else the first supported locale.
AppLocale resolveSupportedLocale(const QList<AppLocale>& preferred,
                                 const QList<AppLocale>& supported);
