/*
 * Fills the database, the script store or the preferences with sample data, builds a page on it
 * and saves a picture of that page as a PNG file. Data is written before the page is built, and
 * tests whose data arrives later wait for it before calling save. Nothing is compared: a test
 * fails when its data does not arrive or the picture cannot be written. Without the environment
 * variable the tests are skipped.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QLineEdit>

#include "controls/theme.h"
#include "model/color_scheme_generator.h"
#include "model/setup_providers.h"
#include "pages/profiles/code_editor_page.h"
#include "pages/profiles/editor_find_panel.h"
#include "pages/profiles/landing_proxy_page.h"
#include "pages/profiles/rules_page.h"
#include "pages/profiles/scripts_page.h"
#include "profiles/rules_dao.h"
#include "profiles/script_store.h"
#include "profiles_pages_fixture.h"

namespace {

// Renders the docs' screenshots when QUORVANE_SCREENSHOTS names a folder.
class ProfilesScreenshots : public ProfilesPagesTest {
 protected:
  void SetUp() override {
    folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
    // A skip in SetUp also keeps the test body from running, so save is not reached with an empty
    // folder name.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVANE_SCREENSHOTS names no folder";
    applyApplicationTheme(
        generateColorScheme(0xFF6750A4, Brightness::light, SchemeVariant::tonalSpot));
    window.resize(420, 640);
  }
  // Shows the page and lets the event loop run for a while, so that layout and delayed updates are
  // finished before the picture is taken. The folder must exist already, since saving a pixmap
  // does not create it.
  void save(QWidget* page, const QString& name) {
    show(page);
    spinFor(300ms);
    ASSERT_TRUE(page->grab().save(QDir(folder).filePath(name)));
  }
  QString folder;
};

TEST_F(ProfilesScreenshots, RulesPage) {
  const QStringList lines{"DOMAIN-SUFFIX,example.com,DIRECT", "GEOIP,CN,DIRECT,no-resolve",
                          "DOMAIN-KEYWORD,ads,REJECT", "IP-CIDR,10.0.0.0/8,DIRECT,no-resolve"};
  // Ids start at 1, so the first line is stored as rule 1 and the last as rule 4.
  for (qsizetype i = 0; i < lines.size(); ++i)
    await(database.rulesDao().saveGlobalRule(Rule{i + 1, lines.at(i), {}}));
  // Listening before the wait keeps the provider active while its four rules arrive.
  auto keep = container.listen(globalRulesProvider, [](const auto&, const auto&) {});
  auto* page = new RulesPage(context, database);
  ASSERT_TRUE(
      waitUntil([&] { return container.read(globalRulesProvider).valueOr({}).size() == 4; }));
  save(page, "rules-page.png");
}

TEST_F(ProfilesScreenshots, ScriptsPage) {
  auto keep = container.listen(scriptsProvider, [](const auto&, const auto&) {});
  // The store and the page get the same function, so the page looks for each script where the
  // store wrote it.
  const auto path = [this](qint64 id) {
    return home.filePath(QStringLiteral("scripts/%1.js").arg(id));
  };
  ScriptStore store(container, path);
  const ScriptSaveOutcome first = await(
      store.saveScript(std::nullopt, QStringLiteral("Block ads"), ScriptStore::kNewScriptText));
  await(store.saveScript(std::nullopt, QStringLiteral("Streaming groups"),
                         ScriptStore::kNewScriptText));
  // Applied before the page is built, so the picture has one script that is applied and one that
  // is not.
  controller.applyScriptToSubscription(first.saved->id);
  auto* page = new ScriptsPage(context, {path, {}, {}});
  // This label was saved last, so once it is known both scripts are there.
  ASSERT_TRUE(
      waitUntil([&] { return store.scriptLabelExists(QStringLiteral("Streaming groups")); }));
  save(page, "scripts-page.png");
}

TEST_F(ProfilesScreenshots, CodeEditorPage) {
  CodeEditorPage::Settings settings;
  settings.title = QStringLiteral("Block ads");
  settings.content = QStringLiteral(
      "// Drops advertising hosts before the profile's own rules.\n"
      "const main = (config) => {\n"
      "  const rules = config.rules ?? [];\n"
      "  config.rules = [\"DOMAIN-KEYWORD,ads,REJECT\", ...rules];\n"
      "  return config;\n"
      "}\n");
  settings.languages = {Language::javaScript};
  auto* page = new CodeEditorPage(context, settings);
  // The layout of the panel is chosen before the search opens, and the search is opened before
  // keys are sent to its field.
  page->findPanel()->setStacked(false);
  page->openSearch();
  QTest::keyClicks(page->findPanel()->field(), QStringLiteral("rules"));
  save(page, "code-editor.png");
}

TEST_F(ProfilesScreenshots, ChainProxyPage) {
  // Stored before the page is built, because the page loads its list from here. The activeId of 2
  // picks the second entry, and the first has an empty label, so the picture covers entries with
  // and without one.
  await(preferences.setPreferenceString(
      QStringLiteral("landing_proxy"),
      QStringLiteral(R"({"activeId":"2","items":[{"id":"1","label":"","ip":"203.0.113.7",)"
                     R"("port":1080,"username":"","password":"","protocol":"socks5"},{"id":"2",)"
                     R"("label":"Tokyo landing","ip":"proxy.example.com","port":8080,)"
                     R"("username":"me","password":"","protocol":"http"}]})")));
  auto* page = new LandingProxyPage(context, LandingProxyStorage(preferences, secrets));
  ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
  save(page, "chain-proxy.png");
}

}  // namespace
