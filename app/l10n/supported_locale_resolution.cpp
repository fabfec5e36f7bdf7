/*
 * Tries the preferred locales in order and returns from inside the loop at the first one with a
 * full, language-and-script or language-and-country match. The first language-only and
 * country-only matches are remembered on the way and used after the loop. Each test is a predicate
 * run over the supported list, so the earlier of two equally good candidates wins. The supported
 * list must not be empty, since its first element is the last resort.
 */
#include "l10n/supported_locale_resolution.h"

#include <functional>

namespace {

using Match = std::function<bool(const AppLocale& supported)>;

std::optional<AppLocale> firstMatch(const QList<AppLocale>& supported, const Match& match) {
  for (const AppLocale& locale : supported) {
    if (match(locale)) return locale;
  }
  return std::nullopt;
}

// An absent code and an empty one both count as missing, so two locales that merely lack a script
// do not pass as sharing one.
bool present(const std::optional<QString>& code) { return code && !code->isEmpty(); }

}  // namespace

AppLocale resolveSupportedLocale(const QList<AppLocale>& preferred,
                                 const QList<AppLocale>& supported) {
  if (preferred.isEmpty()) return supported.first();
  std::optional<AppLocale> languageMatch;
  std::optional<AppLocale> countryMatch;
  for (qsizetype i = 0; i < preferred.size(); ++i) {
    const AppLocale& wanted = preferred[i];
    const QString language = currentLanguageCode(wanted);
    const auto country = currentCountryCode(wanted);
    const auto sameLanguage = [&](const AppLocale& s) {
      return currentLanguageCode(s) == language;
    };
    const auto sameScript = [&](const AppLocale& s) { return s.scriptCode == wanted.scriptCode; };
    const auto sameCountry = [&](const AppLocale& s) { return currentCountryCode(s) == country; };

    // The array order is the priority, and the loop below takes the first filled slot.
    const std::optional<AppLocale> exact[] = {
        firstMatch(
            supported,
            [&](const AppLocale& s) { return sameLanguage(s) && sameScript(s) && sameCountry(s); }),
        present(wanted.scriptCode)
            ? firstMatch(supported,
                         [&](const AppLocale& s) { return sameLanguage(s) && sameScript(s); })
            : std::nullopt,
        present(country)
            ? firstMatch(supported,
                         [&](const AppLocale& s) { return sameLanguage(s) && sameCountry(s); })
            : std::nullopt,
    };
    for (const auto& match : exact) {
      if (match) return *match;
    }

    if (!languageMatch) {
      languageMatch = firstMatch(supported, sameLanguage);
      const bool nextHasSameLanguage =
          i + 1 < preferred.size() && currentLanguageCode(preferred[i + 1]) == language;
      // With en_US and en_GB supported, en_AU followed by fr_FR gives en_US here, but en_AU
      // followed by en_GB goes on and finds en_GB exactly.
      if (languageMatch && i == 0 && !nextHasSameLanguage) return *languageMatch;
    }
    if (!countryMatch && present(country)) countryMatch = firstMatch(supported, sameCountry);
  }
  if (languageMatch) return *languageMatch;
  if (countryMatch) return *countryMatch;
  return supported.first();
}
