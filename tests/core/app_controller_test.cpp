#include "core/app_controller.h"

#include "core/app_shell.h"
#include "fake_core_fixture.h"
#include "model/runtime_providers.h"
#include "model/state/provider_container.h"
#include "startup/log/keyed_debouncer.h"
#include "startup/log/periodic_tasks.h"

namespace {

class SilentShell : public AppShell {
 public:
  QCoro::Task<std::optional<bool>> showTipDialog(QString, std::optional<QString>) override {
    co_return std::nullopt;
  }
  void showAppMessage(QString text) override { messages.append(text); }
  QStringList messages;
};

int countOf(const QList<Json>& actions, const char* method) {
  int count = 0;
  for (const Json& action : actions) count += action.value("method", std::string()) == method;
  return count;
}

TEST_F(FakeCoreTest, StartSetsUpAndRunsUntilStopResets) {
  const Json traffic = Json(Json{{"up", 3}, {"down", 4}}.dump());
  ASSERT_EQ(startCore({{"methods", {{"getTraffic", {{"data", traffic}}}}}}), QString());
  ASSERT_TRUE(initialise());
  ProviderContainer container;
  PeriodicTasks periodic(50ms, 100ms);
  KeyedDebouncer debouncer;
  SilentShell shell;
  SetupState state;
  state.profileId = 3;
  SetupSteps steps;
  steps.currentProfileId = [&] { return state.profileId; };
  steps.readSetupState = [&](std::optional<qint64>) -> QCoro::Task<SetupState> { co_return state; };
  steps.prepare = []() -> QCoro::Task<bool> { co_return true; };
  steps.configure = [this](SetupState, std::function<void()> onSent) -> QCoro::Task<QString> {
    writeConfig("proxies: []\nrules:\n  - MATCH,DIRECT\n");
    const SetupParams params;
    const std::function<void()> callback = onSent;
    co_return co_await client->setupConfig(params, callback);
  };
  steps.refresh = []() -> QCoro::Task<> { co_return; };
  AppController controller({*client, container, periodic, debouncer, shell, nullptr, steps,
                            []() -> QCoro::Task<bool> { co_return false; }});

  await(controller.updateStatus(true, true));
  EXPECT_FALSE(controller.startUpActionPending());
  EXPECT_TRUE(shell.messages.isEmpty()) << shell.messages.join('\n').toStdString();
  EXPECT_TRUE(waitUntil([&] { return countOf(receivedActions(), "startListener") == 1; }));
  EXPECT_EQ(countOf(receivedActions(), "setupConfig"), 1);
  EXPECT_TRUE(waitUntil([&] { return container.read(trafficsProvider).size() == 1; }));
  EXPECT_TRUE(container.read(runTimeProvider).has_value());

  await(controller.updateStatus(false));
  EXPECT_TRUE(container.read(trafficsProvider).isEmpty());
  EXPECT_EQ(container.read(totalTrafficProvider), Traffic{});
  EXPECT_FALSE(container.read(runTimeProvider));
  EXPECT_FALSE(periodic.isFastActive());
  EXPECT_TRUE(waitUntil([&] { return countOf(receivedActions(), "resetTraffic") == 1; }));

  // Without init and before the core was initialised, nothing starts.
  await(controller.updateStatus(true));
  EXPECT_FALSE(periodic.isFastActive());
}

}  // namespace
