/*
 * Checks the language row: how a choice reaches the settings and the open pages, and how a stored
 * locale is shown. The row is made directly in the fixture's area, beside the page in the side
 * sheet, so one choice can be seen to retranslate both. No stored locale stands for the Default
 * choice. The loaded messages are shared by the whole process, so they have to be put back after
 * each test.
 */
#include "controls/locale_binding.h"
#include "controls/radio_mark.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "model/settings_providers.h"
#include "settings_page_fixture.h"

namespace {

class LanguageTest : public SettingsPageTest {
 protected:
  // The global environment loads English once before the tests run, not before each of them, so
  // without this a later test would look up its rows by English titles among translated ones.
  ~LanguageTest() override { loadMessages(*parseLocale(QStringLiteral("en"))); }

  std::optional<QString> stored() { return container.read(appSettingProvider).locale; }
  ListItem* languageRow(QWidget* row) { return qobject_cast<ListItem*>(row); }
  QString subtitle(QWidget* holder) {
    return languageRow(holder)->findChild<QLabel*>("rowSubtitle")->text();
  }
};

TEST_F(LanguageTest, ChoosingALanguageStoresItAndRetranslatesOpenPages) {
  // Starts from a copy of the current settings, so that only the locale differs.
  AppSettingProps english = container.read(appSettingProvider);
  english.locale = QStringLiteral("en");
  container.notifier(appSettingProvider).setState(english);
  LocaleBinding binding(container);
  QWidget* holder = pages.makeLanguageRow(area);
  holder->show();
  QWidget* page = open(SettingsPage::application);
  ASSERT_NE(row("Minimize on exit", page), nullptr);
  EXPECT_EQ(subtitle(holder), "English");

  click(languageRow(holder));
  choose("日本語");
  EXPECT_TRUE(waitUntil([&] { return stored() == "ja"; }));
  // The page stays open. Its row can no longer be found under the English title once the texts
  // have changed.
  EXPECT_TRUE(waitUntil([&] { return row("Minimize on exit", page) == nullptr; }));
  const QString japanese = lookupMessage("Minimize on exit", "minimizeOnExit");
  EXPECT_NE(japanese, "Minimize on exit");
  EXPECT_NE(row(japanese, page), nullptr);
  EXPECT_EQ(languageRow(holder)->title(), lookupMessage("Language", "language"));

  click(languageRow(holder));
  // From here on the titles are looked up in the loaded catalogue, because the interface is no
  // longer in English.
  choose(lookupMessage("中文简体", "zh_CN"));
  EXPECT_TRUE(waitUntil([&] { return stored() == "zh_CN"; }));
  // Dismissing the dialog is the Default choice.
  click(languageRow(holder));
  overlays->back();
  EXPECT_TRUE(waitUntil([&] { return !stored(); }));
  // So is choosing Default.
  click(languageRow(holder));
  choose(lookupMessage("中文简体", "zh_CN"));
  EXPECT_TRUE(waitUntil([&] { return stored() == "zh_CN"; }));
  click(languageRow(holder));
  choose(appMessages().defaultText());
  EXPECT_TRUE(waitUntil([&] { return !stored(); }));
}

TEST_F(LanguageTest, AStoredTextOutsideTheLocalesShowsAsItIsAndSelectsNothing) {
  AppSettingProps german = container.read(appSettingProvider);
  german.locale = QStringLiteral("de");
  container.notifier(appSettingProvider).setState(german);
  QWidget* holder = pages.makeLanguageRow(area);
  holder->show();
  EXPECT_EQ(subtitle(holder), "de");
  click(languageRow(holder));
  // All eight choices are unchecked: "de" matches none of them and is not taken for Default
  // either.
  ASSERT_EQ(top()->findChildren<RadioMark*>().size(), 8);
  for (RadioMark* mark : top()->findChildren<RadioMark*>()) EXPECT_FALSE(mark->isChecked());
  overlays->back();
}

}  // namespace
