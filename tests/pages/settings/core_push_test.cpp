#include "controls/form_field.h"
#include "core/proxy_guard.h"
#include "core/system_proxy.h"
#include "model/config_preferences.h"
#include "model/config_saver.h"
#include "model/core_input_providers.h"
#include "pages/settings/port_settings_dialog.h"
#include "settings_page_fixture.h"
#include "shell/render_pause_controller.h"
#include "shell/root_listeners.h"
#include "shell/widget_frame_dispatcher.h"

namespace {

// The pages over the app's root listeners and the stand-in core.
class CorePushTest : public SettingsPageTest {
 protected:
  CorePushTest() {
    tools.setAnswers(QStringLiteral("networksetup"),
                     R"([{"match": ["-listallnetworkservices"], "stdout": "header *\nWi-Fi\n"}])");
  }

  void start() {
    listeners = std::make_unique<RootListeners>(RootListeners::Services{
        container, saver, *client, events, runtime, lifecycle, controller, &systemProxy, nullptr,
        guard, periodic, renderPause, debouncer, {}});
  }

  QList<Json> updates() const {
    QList<Json> found;
    for (const Json& action : receivedActions())
      if (action.value("method", "") == "updateConfig") found.append(action);
    return found;
  }

  ConfigPreferences configPreferences{preferences, secrets};
  ConfigSaver saver{configPreferences, [this] { return container.read(configProvider); },
                    debouncer};
  SystemProxy systemProxy{tools.tools()};
  ProxyGuard guard{[this] { return container.read(proxyGuardParamsProvider); },
                   [](const ProxyGuardParams&) {}};
  WidgetFrameDispatcher frames;
  KeyedThrottler throttler;
  RenderPauseController renderPause{frames, throttler};
  std::unique_ptr<RootListeners> listeners;
};

TEST_F(CorePushTest, ANewMixedPortReachesTheCoreAsOneUpdateAfterTheQuietPeriod) {
  connect();
  start();
  spinFor(1500ms);
  const qsizetype before = updates().size();

  open(SettingsPage::basicConfig);
  click(row("Port"));
  auto* dialog = qobject_cast<PortSettingsDialog*>(top());
  ASSERT_NE(dialog, nullptr);
  dialog->field(PortSettingsForm::mixed)->findChild<QPlainTextEdit*>()->setPlainText("7893");
  click(dialog->findChild<QPushButton*>("portSubmit"));
  ASSERT_TRUE(waitUntil([&] { return updates().size() == before + 1; }));
  spinFor(1500ms);
  const QList<Json> sent = updates();
  ASSERT_EQ(sent.size(), before + 1);
  const Json params = Json::parse(sent.last()["data"].get<std::string>());
  EXPECT_EQ(params["mixed-port"], 7893);
}

}  // namespace
