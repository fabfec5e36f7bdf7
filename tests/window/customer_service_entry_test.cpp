#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "app_window_fixture.h"
#include "controls/message_queue.h"
#include "controls/overlay_host.h"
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
    QNetworkAccessManager network;
    QNetworkReply* reply =
        network.get(QNetworkRequest(QUrl(panel.url(QStringLiteral("/config/remote.json")))));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    std::optional<Json> config = parseJson(reply->readAll().toStdString());
    reply->deleteLater();
    ASSERT_TRUE(config && config->is_object());
    (*config)["crisp"] = crisp.toStdString();
    panel.script(Json::array({{{"path", "/config/remote.json"}, {"json", *config}}}));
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

}  // namespace
