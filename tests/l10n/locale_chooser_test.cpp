/*
 * Checks which locale is chosen from a stored setting and the system's list, and that the choice
 * takes effect in the catalogue. The chooser works on the catalogue it is given, so each test
 * reads the current name and a sample text back from there.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "l10n/locale_chooser.h"
#include "l10n/message_catalogue.h"
#include "test_support.h"

using namespace Qt::StringLiterals;

namespace {
// Dereferences the result unchecked, so it takes only tags that parse.
AppLocale tag(const QString& text) { return *localeFromTag(text); }
}  // namespace

TEST(LocaleChooser, StoredLocaleWinsOverTheSystemList) {
  MessageCatalogue catalogue(testDataPath(u"l10n"_s));
  LocaleChooser chooser(catalogue);
  EXPECT_EQ(localeText(chooser.choose(parseLocale(u"zh_TW"_s), {tag(u"ja-JP"_s)})), u"zh_TW"_s);
  EXPECT_EQ(catalogue.currentLocaleName(), u"zh_TW"_s);
  EXPECT_EQ(catalogue.currentMessages()->about(), u"關於"_s);
  // This context belongs to Qt's own dialog buttons: the choice has to reach Qt's texts as well as
  // the app's.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"取消"_s);
}

TEST(LocaleChooser, FollowsTheSystemWhenNothingIsStored) {
  MessageCatalogue catalogue(testDataPath(u"l10n"_s));
  // The start-up load uses the system locale unresolved: no table for a script form.
  catalogue.loadMessages(tag(u"zh-Hant-TW"_s));
  EXPECT_EQ(catalogue.currentLocaleName(), u"zh_Hant_TW"_s);
  EXPECT_EQ(catalogue.currentMessages()->about(), u"About"_s);

  LocaleChooser chooser(catalogue);
  EXPECT_EQ(localeText(chooser.choose(std::nullopt, {tag(u"zh-Hant-TW"_s)})), u"zh_TW"_s);
  EXPECT_EQ(catalogue.currentMessages()->about(), u"關於"_s);
  // Nothing matches Hong Kong, so the language alone decides and gives zh_CN, even though the
  // script is Hant.
  chooser.choose(std::nullopt, {tag(u"zh-Hant-HK"_s)});
  EXPECT_EQ(catalogue.currentLocaleName(), u"zh_CN"_s);
  // German has no table here, so the next entry of the list is tried before English.
  chooser.choose(std::nullopt, {tag(u"de-DE"_s), tag(u"ja-JP"_s)});
  EXPECT_EQ(catalogue.currentLocaleName(), u"ja"_s);
  EXPECT_EQ(catalogue.currentMessages()->about(), u"情報"_s);
  chooser.choose(std::nullopt, {tag(u"de-DE"_s)});
  EXPECT_EQ(catalogue.currentLocaleName(), u"en"_s);
  EXPECT_EQ(catalogue.currentMessages()->about(), u"About"_s);
}
