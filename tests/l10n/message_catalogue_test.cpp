/*
 * Exercises the catalogue from its first English answer through loading, switching, fallback and
 * keyless lookup, together with the locale registry and the delegate that sits on the catalogue.
 * The fixture gives each test a fresh catalogue, so a table built in one test is not seen by
 * another. load() turns a text into a locale and returns the message object, whose methods look
 * their texts up in the catalogue at the moment of the call. The expected texts come from the
 * tables on disk, so editing those tables changes what holds here.
 */
#include <gtest/gtest.h>

#include "l10n/catalogue_delegate.h"
#include "l10n/locale_registry.h"
#include "l10n/message_catalogue.h"
#include "test_support.h"

using namespace Qt::StringLiterals;

// The catalogue over the small tables of tests/data/l10n: en, ja, ru, zh_CN and zh_TW hold a
// few keys each, ko is malformed and vi is absent.
class MessageCatalogueTest : public testing::Test {
 protected:
  MessageCatalogue catalogue{testDataPath(u"l10n"_s)};

  // The parse result is dereferenced unchecked, so pass only texts that parseLocale accepts.
  AppMessages load(const QString& text) { return catalogue.loadMessages(*parseLocale(text)); }
};

TEST_F(MessageCatalogueTest, AnswersEnglishBeforeAnyLoad) {
  EXPECT_FALSE(catalogue.isInitialized());
  // With nothing loaded the answer is the English text passed in, and the last check shows that
  // giving it did not build the en table.
  EXPECT_EQ(catalogue.lookupMessage(u"About"_s, u"about"_s), u"About"_s);
  EXPECT_EQ(catalogue.currentMessages(), std::nullopt);
  EXPECT_FALSE(catalogue.hasBuiltTable(u"en"_s));
}

TEST_F(MessageCatalogueTest, CurrentLocaleNameIsEnUsUntilSet) {
  EXPECT_EQ(catalogue.currentLocaleName(), u"en_US"_s);
  load(u"ja"_s);
  EXPECT_EQ(catalogue.currentLocaleName(), u"ja"_s);
}

TEST_F(MessageCatalogueTest, LoadsTheNamedTable) {
  const AppMessages messages = load(u"ja"_s);
  EXPECT_TRUE(catalogue.isInitialized());
  EXPECT_EQ(catalogue.currentLocaleName(), u"ja"_s);
  EXPECT_EQ(messages.about(), u"情報"_s);
  EXPECT_EQ(messages.daysAgo(2), u"2 日前"_s);
  EXPECT_EQ(messages.retryWithCount(1, 3), u"再試行 (1/3)"_s);
  // A key the table lacks answers the English text of the call site.
  EXPECT_EQ(messages.cancel(), u"Cancel"_s);
}

TEST_F(MessageCatalogueTest, BuildsEachTableOnceAndOnlyOnFirstRequest) {
  // Asking whether a table is built must not build it, or the checks after the load would find
  // more than zh_CN.
  for (const QString& name : registeredLocaleNames()) EXPECT_FALSE(catalogue.hasBuiltTable(name));
  load(u"zh_CN"_s);
  const MessageLookup* first = catalogue.findMessagesForLocale(u"zh_CN"_s);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tableLocaleName(), u"zh_CN"_s);
  for (const QString& name : registeredLocaleNames()) {
    EXPECT_EQ(catalogue.hasBuiltTable(name), name == u"zh_CN"_s) << name.toStdString();
  }
  load(u"zh_CN"_s);
  // The same pointer after a second load shows that the table was reused, not read and built
  // again.
  EXPECT_EQ(catalogue.findMessagesForLocale(u"zh_CN"_s), first);
}

TEST_F(MessageCatalogueTest, LanguageWithRegionReachesTheLanguageTable) {
  EXPECT_TRUE(catalogue.initializeMessages(u"ja_JP"_s));
  const AppMessages messages = catalogue.installMessageHolder(u"ja_JP"_s);
  // The name keeps the region that was asked for, while the texts come from the ja table.
  EXPECT_EQ(catalogue.currentLocaleName(), u"ja_JP"_s);
  EXPECT_EQ(messages.about(), u"情報"_s);
  EXPECT_EQ(load(u"en_GB"_s).about(), u"About"_s);
  EXPECT_TRUE(catalogue.hasBuiltTable(u"en"_s));
}

TEST_F(MessageCatalogueTest, NamesFollowTheLoadSteps) {
  // An empty country counts like an absent one. Without a country the script is dropped too, so zh
  // with Hant gives zh, while adding TW keeps all three parts as zh_Hant_TW. Old codes are
  // replaced, iw becoming he, and the C locale takes the name en_ISO.
  const struct {
    AppLocale locale;
    QString name;
  } cases[] = {
      {{u"ja"_s, std::nullopt, u""_s}, u"ja"_s},
      {{u"zh"_s, u"Hant"_s, u""_s}, u"zh"_s},
      {{u"zh"_s, u"Hant"_s, u"TW"_s}, u"zh_Hant_TW"_s},
      {{u"zh"_s, std::nullopt, u"TW"_s}, u"zh_TW"_s},
      {{u"iw"_s, std::nullopt, u"IL"_s}, u"he_IL"_s},
      {{u"C"_s, std::nullopt, std::nullopt}, u"en_ISO"_s},
  };
  for (const auto& c : cases) {
    catalogue.loadMessages(c.locale);
    EXPECT_EQ(catalogue.currentLocaleName(), c.name);
  }
}

TEST_F(MessageCatalogueTest, LocaleWithoutTableAnswersEnglish) {
  load(u"zh_CN"_s);
  // The bare language is not canonicalised and has no table of its own.
  const AppMessages messages = load(u"zh"_s);
  EXPECT_EQ(catalogue.currentLocaleName(), u"zh"_s);
  EXPECT_EQ(messages.about(), u"About"_s);
  EXPECT_EQ(messages.daysAgo(3), u"3 days ago"_s);
  // A script form resolves to no table either.
  EXPECT_FALSE(catalogue.initializeMessages(u"zh_Hant_TW"_s));
  EXPECT_EQ(load(u"de_DE"_s).about(), u"About"_s);
}

TEST_F(MessageCatalogueTest, AbsentOrBrokenTableFallsBackToEnglish) {
  EXPECT_FALSE(catalogue.hasMessagesForLocale(u"vi"_s));
  EXPECT_FALSE(catalogue.hasMessagesForLocale(u"ko"_s));
  // True here does not promise texts: vi has no messages, and its lookups answer in English.
  EXPECT_TRUE(catalogue.initializeMessages(u"vi"_s));
  EXPECT_EQ(load(u"vi"_s).about(), u"About"_s);
  EXPECT_EQ(load(u"ko"_s).about(), u"About"_s);
}

TEST_F(MessageCatalogueTest, SwitchingKeepsTablesAndKeptObjectsFollow) {
  // This object is kept across the later loads. It holds no texts of its own, so each switch shows
  // in its next answer.
  const AppMessages kept = load(u"zh_CN"_s);
  EXPECT_EQ(kept.about(), u"关于"_s);
  load(u"zh_TW"_s);
  EXPECT_EQ(kept.about(), u"關於"_s);
  EXPECT_EQ(kept.zh_TW(), u"中文繁體"_s);
  load(u"zh_CN"_s);
  EXPECT_EQ(kept.about(), u"关于"_s);
  EXPECT_EQ(kept.zh_TW(), u"中文繁体"_s);
  load(u"ru"_s);
  EXPECT_EQ(kept.about(), u"О программе"_s);
  EXPECT_EQ(catalogue.currentMessages()->about(), u"О программе"_s);
}

TEST_F(MessageCatalogueTest, ArgumentsGoInTheOrderOfTheirPositions) {
  const AppMessages messages = load(u"ru"_s);
  // The Russian text names position 1 before position 0, so the arguments 1 and 3 come out as 3
  // and then 1.
  EXPECT_EQ(messages.retryWithCount(1, 3), u"Повтор (3 из 1)"_s);
  EXPECT_EQ(catalogue.lookupMessage(u"Retry (2/3)"_s, u"retryWithCount"_s, {u"2"_s, u"3"_s}),
            u"Повтор (3 из 2)"_s);
}

TEST_F(MessageCatalogueTest, KeylessLookupUsesTheTextAsKey) {
  load(u"zh_TW"_s);
  EXPECT_EQ(catalogue.lookupMessage(u"zh_TW"_s), u"中文繁體"_s);
  EXPECT_EQ(catalogue.lookupMessage(u"zh_TW"_s, u""_s), u"中文繁體"_s);
  // A text that matches no key comes back unchanged.
  EXPECT_EQ(catalogue.lookupMessage(u"tunButton"_s), u"tunButton"_s);
}

TEST_F(MessageCatalogueTest, RegistryVerificationIsExact) {
  for (const QString& name : registeredLocaleNames()) EXPECT_TRUE(hasLocaleLoader(name));
  // Names are compared as they stand: a hyphen for the underscore, other letter case or a bare
  // language with no table of its own does not match.
  for (const QString& name : {u"zh-CN"_s, u"zh_cn"_s, u"EN"_s, u"zh"_s, u"de"_s}) {
    EXPECT_FALSE(hasLocaleLoader(name)) << name.toStdString();
    EXPECT_FALSE(catalogue.hasMessagesForLocale(name)) << name.toStdString();
  }
  EXPECT_TRUE(catalogue.hasMessagesForLocale(u"zh_TW"_s));
}

TEST_F(MessageCatalogueTest, DelegateLooksAtTheLanguageOnly) {
  CatalogueDelegate delegate(catalogue);
  // There is no zh_HK table; sharing the language zh with supported locales is enough.
  EXPECT_TRUE(delegate.isSupported(*parseLocale(u"zh_HK"_s)));
  EXPECT_TRUE(delegate.isSupported(*parseLocale(u"en_AU"_s)));
  EXPECT_FALSE(delegate.isSupported(*parseLocale(u"de_DE"_s)));
  EXPECT_EQ(delegate.load(*parseLocale(u"ja"_s)).about(), u"情報"_s);
}
