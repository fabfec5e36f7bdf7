#include <QLineEdit>

#include "controls/form_field.h"
#include "pages/settings/port_settings_dialog.h"
#include "root_listeners_fixture.h"
#include "settings_page_fixture.h"

namespace {

// The pages over the app's root listeners and the stand-in core.
class CorePushTest : public WithRootListeners<SettingsPageTest> {
 protected:
  QList<Json> updates() const {
    QList<Json> found;
    for (const Json& action : receivedActions())
      if (action.value("method", "") == "updateConfig") found.append(action);
    return found;
  }
};

TEST_F(CorePushTest, ANewMixedPortReachesTheCoreAsOneUpdateAfterTheQuietPeriod) {
  connect();
  start();
  // Lets updates caused by starting arrive first, so they don't count as the port's.
  spinFor(1500ms);
  const qsizetype before = updates().size();

  open(SettingsPage::basicConfig);
  click(row("Port"));
  auto* dialog = qobject_cast<PortSettingsDialog*>(top());
  ASSERT_NE(dialog, nullptr);
  dialog->field(PortSettingsForm::mixed)->findChild<QLineEdit*>()->setText("7893");
  click(dialog->findChild<QPushButton*>("portSubmit"));
  ASSERT_TRUE(waitUntil([&] { return updates().size() == before + 1; }));
  // Waits on after the first update, so that a second one would be caught by the count below.
  spinFor(1500ms);
  const QList<Json> sent = updates();
  ASSERT_EQ(sent.size(), before + 1);
  const Json params = Json::parse(sent.last()["data"].get<std::string>());
  EXPECT_EQ(params["mixed-port"], 7893);
}

}  // namespace
