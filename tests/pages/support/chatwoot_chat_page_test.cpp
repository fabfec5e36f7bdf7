/*
 * Checks the Chatwoot chat from its message texts up to a working page. The message tests compare
 * commands, attributes and addresses for a fixed time and need no web view. The page tests load
 * the imitation widget from the loopback server and judge the outcome by the page's script values,
 * the saved preferences and the requests that the server kept. The resume test depends on order:
 * the first visit must have saved its conversation before the second page opens.
 */
#include "pages/support/chatwoot_chat_page.h"

#include <unistd.h>
#include <QLabel>
#include <QTemporaryDir>

#include "chat_web_fixture.h"
#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/support/chat_state_store.h"
#include "pages/support/chatwoot_messages.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

// Local time, as are the dates that the expiry texts are compared with.
QDateTime noon(int year, int month, int day) {
  return QDateTime(QDate(year, month, day), QTime(12, 0));
}

class ChatwootMessagesTest : public testing::Test {
 protected:
  // The expected texts are the English ones, so the catalogue is loaded before the first test.
  static void SetUpTestSuite() {
    loadMessages(AppLocale{QStringLiteral("en"), std::nullopt, std::nullopt});
  }
};

TEST_F(ChatwootMessagesTest, AnonymousChatSendsOnlyTheLocale) {
  // Without a user or a subscription there is nobody to identify and nothing to describe, so the
  // locale command stands alone.
  const ChatwootMessages messages{std::nullopt, std::nullopt, QStringLiteral("en"),
                                  QStringLiteral("¥")};
  EXPECT_EQ(messages.commands(noon(2025, 1, 1)),
            QStringList{QStringLiteral(R"(chatwoot-widget:{"event":"set-locale","locale":"en"})")});
}

TEST_F(ChatwootMessagesTest, SignedInUserIsIdentifiedWithAccountAttributes) {
  SubscribeInfo subscription;
  subscription.plan.name = QStringLiteral("Pro \"Plus\"");
  // Seconds since the epoch for 10:00 local time on 7 March; the attribute keeps just the date,
  // 2025-03-07.
  subscription.expiredAt = QDateTime(QDate(2025, 3, 7), QTime(10, 0)).toSecsSinceEpoch();
  subscription.transferEnable = 100LL * 1024 * 1024 * 1024;
  const ChatwootMessages messages{UserInfo{QStringLiteral("ann@example.com"), 1234, 0},
                                  subscription, QStringLiteral("zh_CN"), QStringLiteral("¥")};
  const QStringList commands = messages.commands(noon(2025, 1, 1));
  ASSERT_EQ(commands.size(), 3);
  // The name is the part of the email before the @.
  EXPECT_EQ(
      commands.at(0),
      QStringLiteral(
          R"(chatwoot-widget:{"event":"set-user","identifier":"ann@example.com","user":{"name":"ann","email":"ann@example.com"}})"));
  const Json attributes = messages.customAttributes(noon(2025, 1, 1));
  // Amounts are held in cents: 1234 becomes ¥12.34. The commission is 0 and its attribute is left
  // out instead of being shown as zero.
  EXPECT_EQ(attributes["balance"], "¥12.34");
  EXPECT_FALSE(attributes.contains("commission_balance"));
  EXPECT_EQ(attributes["expired_at"], "2025-03-07");
  EXPECT_EQ(attributes["plan_name"], "Pro \"Plus\"");
  // Sorted keys would begin with "balance"; the attributes keep the order in which they were
  // added.
  EXPECT_EQ(QString::fromStdString(attributes.begin().key()), QStringLiteral("platform"));
}

TEST_F(ChatwootMessagesTest, ExpiryTexts) {
  // A day before the given time, so it counts as expired. A missing expiry means that the plan has
  // no end.
  const qint64 past = noon(2024, 12, 31).toSecsSinceEpoch();
  EXPECT_EQ(ChatwootMessages::expiryText(std::nullopt, noon(2025, 1, 1)),
            QStringLiteral("Infinite"));
  EXPECT_EQ(ChatwootMessages::expiryText(past, noon(2025, 1, 1)), QStringLiteral("Expired!"));
}

TEST_F(ChatwootMessagesTest, ChatAddressCarriesOnlyAHeldConversation) {
  // The token is escaped as a query value: "/" becomes %2F and the space %20. With an empty
  // conversation the parameter is left out altogether.
  EXPECT_EQ(ChatwootMessages::chatUrl(QStringLiteral("https://h"), QStringLiteral("a/b c"),
                                      QStringLiteral("en"), QString()),
            QStringLiteral("https://h/widget?website_token=a%2Fb%20c&locale=en"));
  // Without escaping, the & in "c&1" would end the value and begin another parameter.
  EXPECT_EQ(ChatwootMessages::chatUrl(QStringLiteral("https://h"), QStringLiteral("t"),
                                      QStringLiteral("ja"), QStringLiteral("c&1")),
            QStringLiteral("https://h/widget?website_token=t&locale=ja&cw_conversation=c%261"));
}

class ChatwootChatPageTest : public ChatWebTest {
 protected:
  static void SetUpTestSuite() {
    // This function hides the base class's one, so the web engine setup has to be called by name.
    ChatWebTest::SetUpTestSuite();
    loadMessages(AppLocale{QStringLiteral("en"), std::nullopt, std::nullopt});
  }

  // Gives back the page once it has stopped loading. A timeout is recorded as a failure but the
  // page is still returned, so callers can rely on a non-null pointer.
  std::unique_ptr<ChatwootChatPage> openPage(const std::optional<UserInfo>& user) {
    auto page = std::make_unique<ChatwootChatPage>(
        baseUrl(), QStringLiteral("site-token"), user, std::nullopt,
        ChatPageServices{preferences_,
                         [] { return std::nullopt; },
                         {},
                         [](QWidget*) { return QString(); },
                         {},
                         QStringLiteral("1.0.0"),
                         QStringLiteral("¥")});
    page->resize(400, 600);
    page->show();
    EXPECT_TRUE(waitUntil([&] { return !page->isLoading(); }, 20s));
    return page;
  }

  // The trailing slash is removed because the page adds "/widget" itself. The same text goes into
  // the conversation key, so the page and the test must use the same form.
  QString baseUrl() const { return server_.url({}).toString(QUrl::StripTrailingSlash); }

  // Declared before the preferences, which take their path from it and are destroyed first.
  QTemporaryDir dir_;
  PreferencesStore preferences_{dir_.filePath(QStringLiteral("preferences.json"))};
};

TEST_F(ChatwootChatPageTest, ConversationIsResumedOnTheNextVisit) {
  const UserInfo user{QStringLiteral("ann@example.com"), 0, 0};
  // Built from the same address, token and user as the page, or the lookup below would miss what
  // the page saved.
  const QString key =
      ChatStateStore::chatwootConversationKey(baseUrl(), QStringLiteral("site-token"), user);
  auto first = openPage(user);
  const auto& view = *first->findChild<ChatWebView*>();
  // The widget must have received three messages, with the user's identity first and the platform
  // in the last.
  EXPECT_TRUE(
      valueOnceSet(
          const_cast<ChatWebView&>(view),
          QStringLiteral("window.received.length === 3 && window.received[0].indexOf('set-user') > "
                         "0 && window.received[2].indexOf('macOS') > 0"))
          .toBool());
  // Saving follows the widget's report and is not tied to the end of loading, so it is waited for.
  ASSERT_TRUE(waitUntil([&] { return preferences_.getPreferenceString(key).has_value(); }));
  EXPECT_EQ(*preferences_.getPreferenceString(key), QStringLiteral("conversation-1"));
  first.reset();
  // Checked before the second visit, whose request does carry the parameter.
  EXPECT_EQ(server_.requests().filter(QStringLiteral("cw_conversation")).size(), 0);

  auto second = openPage(user);
  // The first visit's request is still in the list, so the last one is taken.
  EXPECT_EQ(
      server_.requests().filter(QStringLiteral("/widget?")).last(),
      QStringLiteral("/widget?website_token=site-token&locale=en&cw_conversation=conversation-1"));
}

TEST_F(ChatwootChatPageTest, FourthMainFrameFailureShowsTheError) {
  // Nothing listens on the server's port once it is closed.
  const QString closed = QStringLiteral("http://127.0.0.1:9");
  ChatwootChatPage page(closed, QStringLiteral("t"), std::nullopt, std::nullopt,
                        ChatPageServices{preferences_,
                                         [] { return std::nullopt; },
                                         {},
                                         [](QWidget*) { return QString(); },
                                         {},
                                         {},
                                         {}});
  page.show();
  // The long wait leaves room for the page's load attempts before it gives up.
  ASSERT_TRUE(waitUntil([&] { return !page.errorMessage().isEmpty(); }, 30s));
  // The rest of the text is the engine's own reason, so just the beginning is compared.
  EXPECT_TRUE(page.errorMessage().startsWith(QLatin1String("Loading failed: ")))
      << page.errorMessage().toStdString();
}

// Run as root without the sandbox switch, the chat page shows its own failure view with the
// reason at once, retrying nothing; with the switch set, the chat shows.
TEST_F(ChatwootChatPageTest, AsRootTheChatShowsOnlyWithTheSandboxSwitchSet) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root is refused web pages";
  const QString reason =
      QStringLiteral("Web pages are not shown while the app runs as the root user.");
  // The suite's setup has set the switch, so it is removed for the first half.
  qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
  {
    ChatwootChatPage page(baseUrl(), QStringLiteral("site-token"), std::nullopt, std::nullopt,
                          ChatPageServices{preferences_,
                                           [] { return std::nullopt; },
                                           {},
                                           [](QWidget*) { return QString(); },
                                           {},
                                           {},
                                           {}});
    page.show();
    // The refusal needs no network, so one second is enough.
    ASSERT_TRUE(waitUntil([&] { return !page.errorMessage().isEmpty(); }, 1s));
    EXPECT_EQ(page.errorMessage(), reason);
    // Looks at the label itself as well, since errorMessage() alone does not prove that the reason
    // is on screen.
    const auto* shown = page.findChild<QLabel*>(QStringLiteral("chatStatusText"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), reason);
    // The refusal comes before any request reaches the server.
    EXPECT_TRUE(server_.requests().isEmpty());
  }
  // Set again for the second page and for the tests that follow in this process.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  auto page = openPage(std::nullopt);
  EXPECT_TRUE(page->errorMessage().isEmpty()) << page->errorMessage().toStdString();
  EXPECT_FALSE(server_.requests().filter(QStringLiteral("/widget?")).isEmpty());
}

}  // namespace
