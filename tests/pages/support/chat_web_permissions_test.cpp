#include "chat_web_fixture.h"
#include "test_support.h"

namespace {

// A page that asks for a device permission is refused at once, never left waiting nor granted.
TEST_F(ChatWebTest, APermissionRequestOfThePageIsRefused) {
  ChatWebViewOptions options;
  options.url = server_.url(QStringLiteral("/bridge"));
  ChatWebView view(options);
  view.load();
  ASSERT_TRUE(valueOnceSet(view, QStringLiteral("document.readyState === 'complete'")).toBool());
  view.evaluate(QStringLiteral("Notification.requestPermission().then(p => window.asked = p)"),
                [](const QVariant&) {});
  EXPECT_EQ(valueOnceSet(view, QStringLiteral("window.asked"), std::chrono::seconds(5)).toString(),
            QStringLiteral("denied"));
}

}  // namespace
