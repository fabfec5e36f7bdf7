#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "app_window_fixture.h"
#include "controls/message_queue.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "shell/app_root.h"
#include "shell/home_page.h"

namespace {

struct MalformedSetting {
  const char* name;
  const char* crisp;
  const char* message;
};

void PrintTo(const MalformedSetting& setting, std::ostream* out) { *out << setting.crisp; }

class CustomerServiceEntry : public AppWindowTest,
                             public testing::WithParamInterface<MalformedSetting> {
 protected:
  // The stand-in's remote configuration with another chat setting.
  void serveChatSetting(const QString& crisp) {
    Json config = remoteConfig();
    config["crisp"] = crisp.toStdString();
    panel.script(Json::array({{{"path", "/config/remote.json"}, {"json", config}}}));
  }
};

// A chat setting of the right prefix but the wrong form: the entry shows the reason, opens no
// page and leaves the account page current.
TEST_P(CustomerServiceEntry, AMalformedSettingShowsItsMessageAndOpensNothing) {
  serveChatSetting(QString::fromUtf8(GetParam().crisp));
  openHome();
  ASSERT_TRUE(click(QStringLiteral("nav_profile")));
  ASSERT_TRUE(click(QStringLiteral("Online customer service")));
  // A bar at the foot of the page, for 4 s.
  const MessageQueue& messages = root().overlay().pageMessages();
  ASSERT_TRUE(waitUntil([&] { return messages.shown() != nullptr; }));
  EXPECT_EQ(messages.shown()->text, QString::fromUtf8(GetParam().message));
  EXPECT_EQ(messages.shown()->duration, std::chrono::seconds(4));
  spinFor(300ms);
  EXPECT_EQ(topRoute(), nullptr);
  EXPECT_EQ(home().shownPage(), PageLabel::profile);
  EXPECT_TRUE(home().pageOf(PageLabel::profile)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Settings, CustomerServiceEntry,
                         testing::Values(MalformedSetting{"ChatwootWithoutToken", "chatwoot://host",
                                                          "Chatwoot configuration format error"},
                                         MalformedSetting{
                                             "SalesmartlyWithoutAddress", "salesmartly://",
                                             "Salesmartly configuration format error"}),
                         [](const testing::TestParamInfo<MalformedSetting>& info) {
                           return std::string(info.param.name);
                         });

class CustomerServiceChat : public AppWindowTest {
 protected:
  // The chat page's web view once the sheet shows it.
  QWidget* openChat() {
    serveDemoChatPage();
    openHome();
    if (!click(QStringLiteral("nav_profile")) || !click(QStringLiteral("Online customer service")))
      return nullptr;
    QWidget* chat = nullptr;
    waitUntil(
        [&] {
          OverlayRoute* route = topRoute();
          for (QWidget* widget : route ? route->findChildren<QWidget*>() : QList<QWidget*>())
            if (widget->isVisible() &&
                widget->metaObject()->className() == QByteArray("ChatWebView"))
              chat = widget;
          return chat != nullptr;
        },
        10s);
    return chat;
  }
};

// The engine takes Escape from the window's shortcuts while the chat page has the focus; the
// sheet still goes back with it.
TEST_F(CustomerServiceChat, EscapeInsideTheChatPageClosesTheSheet) {
  QWidget* chat = openChat();
  ASSERT_NE(chat, nullptr);
  // Once the page has loaded, the cover over it is gone and a tap reaches the page.
  ASSERT_TRUE(waitUntil(
      [&] {
        for (QWidget* sibling : chat->parentWidget()->findChildren<QWidget*>())
          if (sibling->metaObject()->className() == QByteArray("ChatStatusView") &&
              sibling->isVisible())
            return false;
        return true;
      },
      10s))
      << "the chat page never loaded";
  window().activateWindow();
  ASSERT_TRUE(waitUntil([&] { return window().isActiveWindow(); }, 3s));
  // Under the test's bare X server a tap does not move the focus into the engine's widget, as it
  // does on a desktop: the focus goes there as the tap would put it.
  const QList<QWidget*> views = chat->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  ASSERT_FALSE(views.isEmpty());
  views.first()->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(waitUntil(
      [&] {
        return QApplication::focusWidget() && chat->isAncestorOf(QApplication::focusWidget());
      },
      10s))
      << "the page never took the focus";
  spinFor(300ms);
  QTest::keyClick(window().windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return topRoute() == nullptr; })) << "Escape left the sheet open";
}

}  // namespace
