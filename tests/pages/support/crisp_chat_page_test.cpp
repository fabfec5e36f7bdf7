/*
 * Checks the Crisp chat: the session data built from a subscription, the commands that the page
 * sends to Crisp, and the state carried from one visit to the next. The data test is plain
 * computation. The page tests point the page at an imitation embed page and loader on the loopback
 * server, which records the commands for the tests to read. State is saved under a key made from
 * the website id and the user's email, so both visits must use the same pair.
 */
#include "pages/support/crisp_chat_page.h"

#include <QTemporaryDir>

#include "chat_web_fixture.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/support/chat_state_store.h"
#include "pages/support/crisp_session_data.h"
#include "pages/support/crisp_web_view.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

constexpr qint64 kGigabyte = 1024LL * 1024 * 1024;

TEST(CrispSessionDataTest, SubscriptionFiguresAsTexts) {
  loadMessages(AppLocale{QStringLiteral("en"), std::nullopt, std::nullopt});
  // No subscription leaves just the platform and the version.
  EXPECT_EQ(crispSessionData(std::nullopt, QStringLiteral("2.1.0")),
            Json({{"platform", "macOS"}, {"app_version", "2.1.0"}}));
  // With no allowance there is nothing to divide by, and the share used is given as 0.00%. The
  // missing expiry reads "Infinite" and the missing reset day is left out.
  SubscribeInfo unlimited;
  EXPECT_EQ(crispSessionData(unlimited, {})["usage_percentage"], "0.00%");
  EXPECT_EQ(crispSessionData(unlimited, {})["expired_at"], "Infinite");
  EXPECT_FALSE(crispSessionData(unlimited, {}).contains("reset_day"));
  SubscribeInfo over;
  over.transferEnable = 10 * kGigabyte;
  // 8 GB up and 4 GB down make 12 of 10 GB, so the share is 120.00% and the remainder is -2 GB.
  // Neither figure is cut off at its limit.
  over.u = 8 * kGigabyte;
  over.d = 4 * kGigabyte;
  over.resetDay = 5;
  over.plan.id = 42;
  const Json data = crispSessionData(over, {});
  EXPECT_EQ(data["usage_percentage"], "120.00%");
  EXPECT_TRUE(QString::fromStdString(data["remaining_traffic"].get<std::string>())
                  .startsWith(QLatin1Char('-')));
  // The id and the day are numbers in the subscription but texts in the session data.
  EXPECT_EQ(data["plan_id"], "42");
  EXPECT_EQ(data["reset_day"], "5");
}

class CrispChatPageTest : public ChatWebTest {
 protected:
  static void SetUpTestSuite() {
    ChatWebTest::SetUpTestSuite();
    loadMessages(AppLocale{QStringLiteral("en"), std::nullopt, std::nullopt});
  }

  // Opens the page against the loopback addresses and waits until the chat reports itself loaded.
  std::unique_ptr<CrispChatPage> openPage(const std::optional<UserInfo>& user) {
    ChatPageServices services{preferences_,
                              [this] { return std::optional<QString>(websiteId_); },
                              {},
                              [](QWidget*) { return QString(); },
                              {server_.url(QStringLiteral("/crisp_embed")),
                               server_.url(QStringLiteral("/crisp_loader.js"))},
                              QStringLiteral("2.1.0"),
                              QStringLiteral("¥")};
    auto page = std::make_unique<CrispChatPage>(user, std::nullopt, services);
    page->resize(400, 600);
    page->show();
    CrispWebView* view = nullptr;
    EXPECT_TRUE(waitUntil(
        [&] {
          // Looked up again in each round, because the view may not exist yet when the page is
          // first shown.
          view = page->findChild<CrispWebView*>();
          return view && view->loadState() == CrispWebView::ChatLoadingState::loaded;
        },
        20s));
    return page;
  }

  static ChatWebView& viewOf(CrispChatPage& page) { return *page.findChild<ChatWebView*>(); }

  // Quotes and a script end tag have to survive being written into the setup script and into
  // storage keys.
  QString websiteId_ = QStringLiteral("site-\"quoted\"</script>");
  QTemporaryDir dir_;
  PreferencesStore preferences_{dir_.filePath(QStringLiteral("preferences.json"))};
};

TEST_F(CrispChatPageTest, ChatIsSetUpWithTheUsersData) {
  auto page = openPage(UserInfo{QStringLiteral("ann@example.com"), 0, 0});
  auto& view = viewOf(*page);
  EXPECT_EQ(valueOnceSet(view, QStringLiteral("window.CRISP_WEBSITE_ID")).toString(), websiteId_);
  // The order matters to this comparison: identity, then session data, then the message listener.
  // The whole email serves as the nickname, and the imitation loader writes a function as
  // "<function>".
  EXPECT_EQ(
      valueOnceSet(view, QStringLiteral("window.crispCommands.join('\\n')")).toString(),
      QStringLiteral(R"(["set","user:email",["ann@example.com"]])"
                     "\n"
                     R"(["set","user:nickname",["ann@example.com"]])"
                     "\n"
                     R"(["set","session:data",[[["platform","macOS"],["app_version","2.1.0"]]]])"
                     "\n"
                     R"(["on","message:received","<function>"])"));
  // Connected before the page is told of a message, because a signal sent earlier would be lost.
  QStringList messages;
  QObject::connect(page->findChild<CrispWebView*>(), &CrispWebView::agentMessage,
                   [&](const QString& text) { messages.append(text); });
  view.evaluate(QStringLiteral("window.crispOnMessage({content: 'Hello there'})"), [](auto) {});
  EXPECT_TRUE(waitUntil([&] { return messages == QStringList{QStringLiteral("Hello there")}; }));
}

TEST_F(CrispChatPageTest, AnonymousChatStateComesBackOnTheNextVisit) {
  // An anonymous visitor's key has an empty email part.
  const QString key = ChatStateStore::crispChatStateKey(websiteId_, QString());
  auto first = openPage(std::nullopt);
  // A script expression, joined inside the page so that the awkward website id needs no quoting
  // here.
  const QString sessionKey = QStringLiteral("'crisp-client/session/' + window.CRISP_WEBSITE_ID");
  const QString session =
      valueOnceSet(viewOf(*first), QStringLiteral("localStorage.getItem(%1)").arg(sessionKey))
          .toString();
  const QString token =
      valueOnceSet(viewOf(*first), QStringLiteral("window.CRISP_TOKEN_ID")).toString();
  ASSERT_TRUE(session.startsWith(QLatin1String("session-")));
  // Without a user no email is sent and the nickname falls back to "User".
  EXPECT_TRUE(
      valueOnceSet(
          viewOf(*first),
          QStringLiteral("window.crispCommands.join().indexOf('user:email') < 0 && "
                         "window.crispCommands.join().indexOf('\"user:nickname\",[\"User\"]') > 0"))
          .toBool());
  first.reset();
  // The saved state may arrive after the page has gone. Comparing the token ensures that it is
  // this visit's state.
  ASSERT_TRUE(waitUntil([&] {
    const auto saved = ChatStateStore(preferences_).readObject(key);
    return saved && (*saved)["crispTokenId"] == token.toStdString();
  }));
  // Storage entries that do not belong to Crisp are not saved.
  EXPECT_FALSE(
      ChatStateStore(preferences_).readObject(key)->at("localStorage").contains("other-widget"));

  auto second = openPage(std::nullopt);
  // These are the values seen when the second page's script started, so the state must be put back
  // before that; a later restore would leave a new session here.
  EXPECT_EQ(valueOnceSet(viewOf(*second), QStringLiteral("window.sessionAtStart")).toString(),
            session);
  EXPECT_EQ(valueOnceSet(viewOf(*second), QStringLiteral("window.tokenAtStart")).toString(), token);
}

}  // namespace
