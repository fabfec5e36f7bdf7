/*
 * Fixes how locale texts and system language tags become language, script and country, and how a
 * locale turns back into text. Parsing keeps the parts as given, while the text form and the
 * country lookup replace outdated codes.
 */
#include <gtest/gtest.h>

#include "l10n/app_locale.h"

using namespace Qt::StringLiterals;

namespace {
// Parts left out are std::nullopt, as the parsers are expected to leave them.
AppLocale locale(QString language, std::optional<QString> script = {},
                 std::optional<QString> country = {}) {
  return {std::move(language), std::move(script), std::move(country)};
}
}  // namespace

TEST(AppLocale, ParsesStoredTexts) {
  EXPECT_EQ(parseLocale(u"ja"_s), locale(u"ja"_s));
  // Two parts mean language and country; a script is read only from the middle of three, and four
  // parts are refused.
  EXPECT_EQ(parseLocale(u"zh_CN"_s), locale(u"zh"_s, {}, u"CN"_s));
  EXPECT_EQ(parseLocale(u"zh_Hant_TW"_s), locale(u"zh"_s, u"Hant"_s, u"TW"_s));
  EXPECT_EQ(parseLocale(u"a_b_c_d"_s), std::nullopt);
  EXPECT_EQ(parseLocale(u""_s), std::nullopt);
  EXPECT_EQ(parseLocale(std::nullopt), std::nullopt);
}

TEST(AppLocale, TextFormReadsOldCodesAsCurrentOnes) {
  EXPECT_EQ(localeText(locale(u"zh"_s, u"Hant"_s, u"TW"_s)), u"zh_Hant_TW"_s);
  // Language and country are replaced independently: iw_IL changes only its language, my_BU only
  // its country.
  EXPECT_EQ(localeText(locale(u"iw"_s, {}, u"IL"_s)), u"he_IL"_s);
  EXPECT_EQ(localeText(locale(u"my"_s, {}, u"BU"_s)), u"my_MM"_s);
  EXPECT_EQ(localeText(locale(u"de"_s, {}, u"DD"_s)), u"de_DE"_s);
  EXPECT_EQ(localeText(locale(u"mo"_s)), u"ro"_s);
  EXPECT_EQ(localeText(locale(u"ja"_s, {}, u""_s)), u"ja"_s);
  EXPECT_EQ(currentCountryCode(locale(u"fr"_s, {}, u"FX"_s)), u"FR"_s);
  EXPECT_EQ(currentCountryCode(locale(u"fr"_s)), std::nullopt);
}

TEST(AppLocale, ReadsSystemLanguageTags) {
  EXPECT_EQ(localeFromTag(u"zh-Hant-TW"_s), locale(u"zh"_s, u"Hant"_s, u"TW"_s));
  EXPECT_EQ(localeFromTag(u"en_US"_s), locale(u"en"_s, {}, u"US"_s));
  // A numeric region such as 419 lands in the country, not in the script.
  EXPECT_EQ(localeFromTag(u"es-419"_s), locale(u"es"_s, {}, u"419"_s));
  EXPECT_EQ(localeFromTag(u"de"_s), locale(u"de"_s));
  EXPECT_EQ(localeFromTag(u""_s), std::nullopt);
}
