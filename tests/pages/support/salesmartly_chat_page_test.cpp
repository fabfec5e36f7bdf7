/*
 * Runs the chat page in a real web view against a local server and looks at the result through
 * scripts evaluated in that view. One test closes the page and opens a second one over the same
 * preferences, to see the visitor's storage return. The other clicks the page's file controls and
 * follows a chosen file from the app's dialog into the web page. Page work finishes
 * asynchronously, so the tests wait for a value or state before they compare it.
 */
#include "pages/support/salesmartly_chat_page.h"

#include <QFile>
#include <QTemporaryDir>

#include "chat_web_fixture.h"
#include "pages/support/chat_state_store.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

class SalesmartlyChatPageTest : public ChatWebTest {
 protected:
  ChatPageServices services() {
    return {preferences_,
            [] { return std::nullopt; },
            {},
            [this](QWidget*) {
              ++dialogs_;
              return chosenFile_;
            },
            {},
            QStringLiteral("1.0.0"),
            QStringLiteral("¥")};
  }

  std::unique_ptr<SalesmartlyChatPage> openPage(const std::optional<UserInfo>& user = {}) {
    auto page = std::make_unique<SalesmartlyChatPage>(chatUrl(), user, services());
    page->resize(400, 600);
    page->show();
    // EXPECT is used because ASSERT can't return from a function that has a return value; a page
    // that fails to load is therefore still handed back.
    EXPECT_TRUE(waitUntil(
        [&] { return page->loadState() == SalesmartlyChatPage::LoadingState::loaded; }, 20s));
    return page;
  }

  static ChatWebView& viewOf(SalesmartlyChatPage& page) { return *page.findChild<ChatWebView*>(); }

  QString chatUrl() const { return server_.url(QStringLiteral("/salesmartly")).toString(); }

  QTemporaryDir dir_;
  // Declared after dir_, because its path is built from that folder.
  PreferencesStore preferences_{dir_.filePath(QStringLiteral("preferences.json"))};
  QString chosenFile_;
  int dialogs_ = 0;
};

TEST_F(SalesmartlyChatPageTest, ChatStorageComesBackOnTheNextVisit) {
  // The key is built for no user, matching openPage() without an argument; another user value here
  // could look under a different key.
  const QString key = ChatStateStore::salesmartlyCacheKey(chatUrl(), std::nullopt);
  auto first = openPage();
  const QString visitor =
      valueOnceSet(viewOf(*first), QStringLiteral("localStorage.getItem('salesmartly_visitor')"))
          .toString();
  ASSERT_TRUE(visitor.startsWith(QLatin1String("visitor-")));
  // The web page found no visitor at its start, so the id read above was made during this visit
  // and not left by an earlier one.
  EXPECT_TRUE(
      valueOnceSet(viewOf(*first), QStringLiteral("window.visitorAtStart === null")).toBool());
  // Closing the page is what leads to the save, which may land later, hence the wait for the key.
  first.reset();
  ASSERT_TRUE(waitUntil([&] { return preferences_.getPreferenceString(key).has_value(); }));

  const Json saved = Json::parse(preferences_.getPreferenceString(key)->toStdString());
  // Whole objects are compared, so an extra stored entry would fail the test too.
  EXPECT_EQ(saved["localStorage"], Json({{"salesmartly_visitor", visitor.toStdString()}}));
  EXPECT_EQ(saved["sessionStorage"], Json({{"SalesSession", "session-1"}}));

  auto second = openPage();
  EXPECT_EQ(
      valueOnceSet(viewOf(*second), QStringLiteral("localStorage.getItem('salesmartly_visitor')"))
          .toString(),
      visitor);
  EXPECT_EQ(valueOnceSet(viewOf(*second), QStringLiteral("sessionStorage.getItem('SalesSession')"))
                .toString(),
            QStringLiteral("session-1"));
}

TEST_F(SalesmartlyChatPageTest, FileInputsGoThroughTheAppsDialog) {
  // The upper-case extension checks that the type is still found as application/pdf.
  QFile file(dir_.filePath(QStringLiteral("REPORT.PDF")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("%PDF-1.4 report");
  file.close();
  auto page = openPage();
  auto& view = viewOf(*page);
  // The interception is set up a moment after the set-up script ran.
  ASSERT_TRUE(
      valueOnceSet(view, QStringLiteral("document.head.innerHTML.indexOf('pointer-events') >= 0"))
          .toBool());

  // An empty path stands for a cancelled dialog.
  chosenFile_.clear();
  view.evaluate(QStringLiteral("document.getElementById('attachment').click()"), [](auto) {});
  ASSERT_TRUE(waitUntil([&] { return dialogs_ == 1; }));
  // Nothing signals that no file will come, so the test allows time for a wrong one to arrive
  // before it counts.
  spinFor(700ms);
  EXPECT_EQ(
      valueOnceSet(view, QStringLiteral("document.getElementById('attachment').files.length"), 1s)
          .toInt(),
      0);

  chosenFile_ = file.fileName();
  // The label is a second way to the input. The result lists name, type, size and content; the
  // text written above is 15 bytes.
  view.evaluate(QStringLiteral("document.getElementById('attach-label').click()"), [](auto) {});
  EXPECT_EQ(valueOnceSet(view, QStringLiteral("window.uploads.join()")).toString(),
            QStringLiteral("REPORT.PDF|application/pdf|15|%PDF-1.4 report"));
  // One dialog for each click: the label must not open it twice.
  EXPECT_EQ(dialogs_, 2);
}

}  // namespace
