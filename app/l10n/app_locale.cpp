/*
 * Converts between stored texts, operating system tags and AppLocale values, and maps deprecated
 * codes to current ones. Parsing keeps each code as written; aliases are applied only on reading,
 * through currentLanguageCode, currentCountryCode and localeText. parseLocale goes by the number
 * of parts alone, while localeFromTag looks at the shape of each part.
 */
#include "l10n/app_locale.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Deprecated language subtags of the IANA registry with their preferred values. None of them
// leads to or from a language that has a message table.
const QHash<QString, QString>& languageAliases() {
  static const QHash<QString, QString> aliases{
      {u"in"_s, u"id"_s},   {u"iw"_s, u"he"_s},   {u"ji"_s, u"yi"_s},   {u"jw"_s, u"jv"_s},
      {u"mo"_s, u"ro"_s},   {u"ccq"_s, u"rki"_s}, {u"drh"_s, u"khk"_s}, {u"drw"_s, u"prs"_s},
      {u"gav"_s, u"dev"_s}, {u"hrr"_s, u"jal"_s}, {u"ktr"_s, u"dtp"_s}, {u"kzj"_s, u"dtp"_s},
      {u"mst"_s, u"mry"_s}, {u"myt"_s, u"mry"_s}, {u"sca"_s, u"hle"_s}, {u"tdu"_s, u"dtp"_s},
      {u"tie"_s, u"ras"_s}, {u"tmp"_s, u"tyj"_s}, {u"tnf"_s, u"prs"_s}, {u"uok"_s, u"ema"_s},
      {u"xia"_s, u"acn"_s}, {u"ybd"_s, u"rki"_s}, {u"yma"_s, u"lrr"_s}, {u"yos"_s, u"zom"_s},
  };
  return aliases;
}

// Former country codes with their successors. Keys are upper case and the match is exact, so a
// lower-case code passes through currentCountryCode unchanged.
const QHash<QString, QString>& countryAliases() {
  static const QHash<QString, QString> aliases{
      {u"BU"_s, u"MM"_s}, {u"DD"_s, u"DE"_s}, {u"FX"_s, u"FR"_s},
      {u"TP"_s, u"TL"_s}, {u"YD"_s, u"YE"_s}, {u"ZR"_s, u"CD"_s},
  };
  return aliases;
}

// Four letters mark a script such as "Hant"; a four-digit part does not pass.
bool isScriptSubtag(const QString& part) {
  return part.size() == 4 &&
         std::all_of(part.begin(), part.end(), [](QChar c) { return c.isLetter(); });
}

// Two letters or three digits, so "TW" and "419" both pass. The size is tested first because
// all_of is true for an empty part.
bool isRegionSubtag(const QString& part) {
  const auto all = [&](auto test) { return std::all_of(part.begin(), part.end(), test); };
  return (part.size() == 2 && all([](QChar c) { return c.isLetter(); })) ||
         (part.size() == 3 && all([](QChar c) { return c.isDigit(); }));
}

}  // namespace

QString currentLanguageCode(const AppLocale& locale) {
  // The code is its own default, so one without an alias comes back as it is.
  return languageAliases().value(locale.languageCode, locale.languageCode);
}

std::optional<QString> currentCountryCode(const AppLocale& locale) {
  if (!locale.countryCode) return std::nullopt;
  return countryAliases().value(*locale.countryCode, *locale.countryCode);
}

QString localeText(const AppLocale& locale) {
  // Each part joins the list only when it has text, so no stray underscore appears: "iw" with an
  // empty script and country "IL" gives "he_IL".
  QStringList parts{currentLanguageCode(locale)};
  if (locale.scriptCode && !locale.scriptCode->isEmpty()) parts << *locale.scriptCode;
  const auto country = currentCountryCode(locale);
  if (country && !country->isEmpty()) parts << *country;
  return parts.join(u'_');
}

std::optional<AppLocale> parseLocale(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  // split keeps empty parts, so "zh_" yields a country that is present but empty, which
  // MessageCatalogue::loadMessages treats differently from none.
  const QStringList parts = text->split(u'_');
  switch (parts.size()) {
    case 1:
      return AppLocale{parts[0], std::nullopt, std::nullopt};
    case 2:
      return AppLocale{parts[0], std::nullopt, parts[1]};
    case 3:
      return AppLocale{parts[0], parts[1], parts[2]};
    default:
      return std::nullopt;
  }
}

std::optional<AppLocale> localeFromTag(const QString& tag) {
  QStringList parts = tag.split(QRegularExpression(u"[-_]"_s));
  if (parts.isEmpty() || parts[0].isEmpty()) return std::nullopt;
  AppLocale locale{parts.takeFirst(), std::nullopt, std::nullopt};
  // Each recognised part is taken off the list, so the region test sees what follows the script,
  // or the same part when there was none. Whatever remains is ignored: "ca-ES-valencia" gives "ca"
  // and "ES".
  if (!parts.isEmpty() && isScriptSubtag(parts.first())) locale.scriptCode = parts.takeFirst();
  if (!parts.isEmpty() && isRegionSubtag(parts.first())) locale.countryCode = parts.takeFirst();
  return locale;
}

AppLocale systemLocale() {
  const QLocale system = QLocale::system();
  AppLocale locale{QLocale::languageToCode(system.language()), std::nullopt, std::nullopt};
  // Without a known territory the country stays absent instead of holding a code that names no
  // country.
  if (system.territory() != QLocale::AnyTerritory) {
    locale.countryCode = QLocale::territoryToCode(system.territory());
  }
  return locale;
}

QList<AppLocale> systemPreferredLocales() {
  QList<AppLocale> locales;
  for (const QString& tag : QLocale::system().uiLanguages()) {
    const auto locale = localeFromTag(tag);
    // Different tags can give the same locale once their extra parts are dropped. Keeping the
    // first one preserves the order of preference.
    if (locale && !locales.contains(*locale)) locales << *locale;
  }
  return locales;
}
