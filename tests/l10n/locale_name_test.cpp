/*
 * Fixes the rules for locale names: their canonical spelling, their short form, the older or newer
 * twin of a language code, and the search that combines these. The search asks a predicate about
 * one candidate after another and returns the first it accepts, or nothing.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "l10n/locale_name.h"

using namespace Qt::StringLiterals;

TEST(LocaleName, CanonicalForms) {
  // A short region gets an underscore and capitals, so zh-tw becomes zh_TW. A longer suffix keeps
  // its case (zh-hans gives zh_hans), and a single letter leaves the name as it was.
  const std::pair<QString, QString> cases[] = {
      {u"C"_s, u"en_ISO"_s},        {u"en"_s, u"en"_s},
      {u"zh"_s, u"zh"_s},           {u"zh-c"_s, u"zh-c"_s},
      {u"zh_CN"_s, u"zh_CN"_s},     {u"zh-tw"_s, u"zh_TW"_s},
      {u"en_gb"_s, u"en_GB"_s},     {u"fil-ph"_s, u"fil_PH"_s},
      {u"es-419"_s, u"es_419"_s},   {u"zh_Hant_TW"_s, u"zh_Hant_TW"_s},
      {u"zh-hans"_s, u"zh_hans"_s}, {u"english"_s, u"english"_s},
      {u"ja_JP"_s, u"ja_JP"_s},
  };
  for (const auto& [name, canonical] : cases) {
    EXPECT_EQ(canonicalLocaleName(name), canonical) << name.toStdString();
  }
}

TEST(LocaleName, EachRegisteredNameIsItsOwnCanonicalForm) {
  for (const QString& name :
       {u"en"_s, u"ja"_s, u"ko"_s, u"ru"_s, u"vi"_s, u"zh_CN"_s, u"zh_TW"_s}) {
    EXPECT_EQ(canonicalLocaleName(name), name);
  }
}

TEST(LocaleName, ShortFormsAndTwins) {
  EXPECT_EQ(shortLocaleName(u"zh_TW"_s), u"zh"_s);
  EXPECT_EQ(shortLocaleName(u"EN-gb"_s), u"en"_s);
  EXPECT_EQ(shortLocaleName(u"fil_PH"_s), u"fil"_s);
  // A name without a separator is not refused; its first two letters come back.
  EXPECT_EQ(shortLocaleName(u"invalid"_s), u"in"_s);
  EXPECT_EQ(legacyLocaleTwin(u"iw"_s), u"he"_s);
  EXPECT_EQ(legacyLocaleTwin(u"tl"_s), u"fil"_s);
  EXPECT_EQ(legacyLocaleTwin(u"in"_s), u"id"_s);
  EXPECT_EQ(legacyLocaleTwin(u"nb"_s), u"no"_s);
  EXPECT_EQ(legacyLocaleTwin(u"en"_s), std::nullopt);
}

TEST(LocaleName, ResolutionTriesCandidatesInOrder) {
  QStringList asked;
  // Refuses every name while recording it, so the whole order of the search becomes visible: as
  // given, canonical, short, twin of the short form, then "fallback".
  const auto none = [&](const QString& name) {
    asked << name;
    return false;
  };
  EXPECT_EQ(resolveLocaleName(u"iw-il"_s, none), std::nullopt);
  EXPECT_EQ(asked, (QStringList{u"iw-il"_s, u"iw_IL"_s, u"iw"_s, u"he"_s, u"fallback"_s}));

  const auto only = [](QStringList names) {
    // Captures the list by value, because the returned predicate outlives the call that made it.
    return [names](const QString& name) { return names.contains(name); };
  };
  EXPECT_EQ(resolveLocaleName(u"ja_JP"_s, only({u"ja"_s})), u"ja"_s);
  EXPECT_EQ(resolveLocaleName(u"zh-tw"_s, only({u"zh_TW"_s, u"zh"_s})), u"zh_TW"_s);
  EXPECT_EQ(resolveLocaleName(u"en_GB"_s, only({u"en"_s})), u"en"_s);
  // The twin works from the newer code too: he_IL finds a table filed under iw.
  EXPECT_EQ(resolveLocaleName(u"he_IL"_s, only({u"iw"_s})), u"iw"_s);
  // The search only goes from specific to general: zh is not widened to zh_CN, and zh_Hant_TW does
  // not drop its script to reach zh_TW.
  EXPECT_EQ(resolveLocaleName(u"zh"_s, only({u"zh_CN"_s, u"zh_TW"_s})), std::nullopt);
  EXPECT_EQ(resolveLocaleName(u"zh_Hant_TW"_s, only({u"zh_TW"_s})), std::nullopt);
}
