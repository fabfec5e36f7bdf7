/*
 * Runs the proxy page against a stored JSON document and checks its list, its editor and when it
 * restarts the core. A test stores the document before showPage, because the page reads it while
 * it loads and showPage waits for that to end. Toggling, removing and editing then go through the
 * page, and the results are read from page->store(), the saved preference and the count of
 * initClash calls. Removing and editing wait for the user, so their tasks are kept while the test
 * answers.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "controls/theme.h"
#include "controls/tip_dialog.h"
#include "pages/profiles/landing_proxy_card_delegate.h"
#include "pages/profiles/landing_proxy_editor_page.h"
#include "pages/profiles/landing_proxy_page.h"
#include "profiles_pages_fixture.h"

namespace {

// The first entry has no label and no username. The second has both, with an empty password.
// Neither is active.
const QString kTwoProxies = QStringLiteral(
    R"({"activeId":null,"items":[{"id":"1","label":"","ip":"10.0.0.1","port":1080,"username":"",)"
    R"("password":"","protocol":"socks5"},{"id":"2","label":"Tokyo","ip":"10.0.0.2","port":8080,)"
    R"("username":"u","password":"","protocol":"http"}]})");

class LandingProxyPageTest : public ProfilesPagesTest {
 protected:
  LandingProxyPage* showPage() {
    auto* page = new LandingProxyPage(context, LandingProxyStorage(preferences, secrets));
    // The task is kept and not awaited, since the test needs the page while it is open.
    pushing.emplace(navigator->pushPage(page));
    waitUntil([&] { return !page->isLoading(); });
    return page;
  }

  void storeDocument(const QString& text) {
    ASSERT_TRUE(await(preferences.setPreferenceString(QStringLiteral("landing_proxy"), text)));
  }

  std::optional<QCoro::Task<std::optional<QVariant>>> pushing;
};

TEST_F(LandingProxyPageTest, CardsShowTheEntries) {
  storeDocument(kTwoProxies);
  LandingProxyPage* page = showPage();
  auto* list = page->findChild<QListView*>(QStringLiteral("landingProxies"));
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->model()->rowCount(), 2);
  // Without a label the card's title falls back to the address and port.
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("10.0.0.1:1080"));
  const auto second =
      list->model()->index(1, 0).data(LandingProxyCardDelegate::EntryRole).value<LandingProxy>();
  // The username alone calls for the note about authentication, since this entry's password is
  // empty.
  EXPECT_EQ(LandingProxyCardDelegate::subtitleOf(second),
            QStringLiteral("HTTP · 10.0.0.2:8080 · Requires auth"));
}

TEST_F(LandingProxyPageTest, EnablingRestartsTheCoreOnceAndDeletingTheOneInUseAgain) {
  connect();
  storeDocument(kTwoProxies);
  LandingProxyPage* page = showPage();
  // Taken after connecting and loading, so the counts below cover only what the test does itself.
  const int starts = count("initClash");
  await(page->toggle(page->store().items.at(1)));
  EXPECT_EQ(count("initClash"), starts + 1) << "one restart";
  EXPECT_EQ(page->store().activeId, QStringLiteral("2"));
  EXPECT_TRUE(preferences.getPreferenceString(QStringLiteral("landing_proxy"))
                  ->contains(QStringLiteral(R"("activeId":"2")")));
  // Changing from one entry to the other costs one restart, not one for stopping and one for
  // starting.
  await(page->toggle(page->store().items.at(0)));
  EXPECT_EQ(page->store().activeId, QStringLiteral("1")) << "enabling one disables the other";
  EXPECT_EQ(count("initClash"), starts + 2);

  // Awaiting this here would block, as the removal goes on only after the confirmation is
  // answered.
  auto removing = page->remove(page->store().items.at(1));
  auto* confirmation = topOverlay<TipDialog>();
  ASSERT_NE(confirmation, nullptr);
  auto* yes = confirmation->findChild<QPushButton*>(QStringLiteral("tipConfirm"));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->text(), QStringLiteral("Delete"));
  EXPECT_FALSE(yes->isFlat()) << "a filled Delete";
  click(confirmation, QStringLiteral("tipConfirm"));
  ASSERT_TRUE(waitUntil([&] { return page->store().items.size() == 1; }));
  // Gives an unwanted restart time to show up before the count is compared.
  spinFor(200ms);
  EXPECT_EQ(count("initClash"), starts + 2) << "the removed entry was not in use";
  // The entry left at index 0 has id 1 and is the active one, so removing it must restart the core
  // and clear activeId.
  auto removingUsed = page->remove(page->store().items.at(0));
  answerTop(true);
  EXPECT_TRUE(waitUntil([&] { return count("initClash") == starts + 3; }));
  EXPECT_FALSE(page->store().activeId);
  EXPECT_TRUE(waitUntil(
      [&] { return page->findChild<QWidget*>(QStringLiteral("landingProxyEmpty"))->isVisible(); }));
}

TEST_F(LandingProxyPageTest, EditorChecksAndReturnsTheEntry) {
  storeDocument(kTwoProxies);
  LandingProxyPage* page = showPage();
  // Without an entry to edit, the editor opens for a new one.
  auto editing = page->edit(std::nullopt);
  auto* editor = sidePage<LandingProxyEditorPage>();
  ASSERT_NE(editor, nullptr);
  auto* server = editor->findChild<QLineEdit*>(QStringLiteral("proxyServer"));
  auto* port = editor->findChild<QLineEdit*>(QStringLiteral("proxyPort"));
  auto* portError = editor->findChild<QLabel*>(QStringLiteral("proxyPortError"));
  // Typed spaces are not an address, so Save must show the error and keep the editor open.
  QTest::keyClicks(server, QStringLiteral("   "));
  click(editor, QStringLiteral("proxySave"));
  EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("proxyServerError"))->text(),
            QStringLiteral("Please enter server address"));
  server->clear();
  QTest::keyClicks(server, QStringLiteral("proxy.test"));
  for (const char* bad : {"0", "65536", "80a"}) {
    // The field is emptied first, or the digits would be added to those already there.
    port->clear();
    QTest::keyClicks(port, QString::fromUtf8(bad));
    EXPECT_EQ(portError->text(), QStringLiteral("Please enter valid port (1-65535)")) << bad;
  }
  EXPECT_EQ(portError->palette().color(QPalette::WindowText),
            QColor::fromRgba(themeSchemeOf(*portError).error))
      << "messages are drawn in the error colour";
  port->clear();
  // The spaces around the port are accepted, and the entry stores the number 1081.
  QTest::keyClicks(port, QStringLiteral(" 1081 "));
  EXPECT_FALSE(portError->isVisible());
  click(editor, QStringLiteral("proxySave"));
  // The entry reaches the store some time after the click, once the editor has handed it back.
  ASSERT_TRUE(waitUntil([&] { return page->store().items.size() == 3; }));
  EXPECT_EQ(page->store().items.last().port, 1081);
  EXPECT_EQ(page->store().items.last().ip, QStringLiteral("proxy.test"));
  EXPECT_FALSE(page->store().activeId) << "adding changes no active entry";
}

TEST_F(LandingProxyPageTest, AnUnreadableDocumentShowsItsErrorAndIsKept) {
  storeDocument(QStringLiteral("{not json"));
  LandingProxyPage* page = showPage();
  // A document that cannot be parsed gives an empty list, but its error is shown too, so it does
  // not pass for an empty store.
  EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("landingProxyEmpty"))->isVisible());
  EXPECT_TRUE(waitUntil([&] { return !shownMessage().isEmpty(); }));
  auto editing = page->edit(std::nullopt);
  auto* editor = sidePage<LandingProxyEditorPage>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor->findChild<QLineEdit*>(QStringLiteral("proxyServer")),
                   QStringLiteral("10.1.1.1"));
  click(editor, QStringLiteral("proxySave"));
  // There is no change to wait for, so the test allows time for a write that must not happen.
  spinFor(200ms);
  // Saving the new entry over the unreadable text would destroy whatever it still holds, so the
  // stored text must stay the same to the letter.
  EXPECT_EQ(preferences.getPreferenceString(QStringLiteral("landing_proxy")),
            QStringLiteral("{not json"));
}

}  // namespace
