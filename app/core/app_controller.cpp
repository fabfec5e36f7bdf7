#include "core/app_controller.h"

#include "core/core_client.h"
#include "model/runtime_providers.h"
#include "model/state/provider_container.h"
#include "startup/log/keyed_debouncer.h"

AppController::AppController(Services services)
    : services_(std::move(services)),
      pipeline_(services_.steps, services_.shell, services_.proxiesLoading),
      running_(services_.core, services_.container, services_.periodic) {}

QCoro::Task<> AppController::applyProfile(ApplyRequest request) {
  return pipeline_.applyProfile(std::move(request));
}

void AppController::applyProfileDebounced(bool force, bool silence) {
  services_.debouncer.call(FunctionTag::applyProfile, [this, force, silence] {
    auto run = applyProfile(ApplyRequest{force, silence, {}});
  });
}

QCoro::Task<> AppController::updateStatus(bool isStart, bool init) {
  ProviderContainer& container = services_.container;
  if (!isStart) {
    co_await running_.stopRunningTasks();
    services_.core.resetTraffic();
    container.notifier(trafficsProvider).updateNotifierState([](const auto& history) {
      return CappedList<Traffic>(history.maxLength());
    });
    container.notifier(totalTrafficProvider).setState(Traffic{});
    container.notifier(runTimeProvider).setState(std::nullopt);
    co_return;
  }
  if (init) {
    startUpActionPending_ = false;
    ApplyRequest request;
    request.force = true;
    request.onSetupDone = [this] { auto start = running_.startRunningTasks(); };
    co_await applyProfile(request);
    co_return;
  }
  if (services_.restartCoreIfNeeded && co_await services_.restartCoreIfNeeded()) co_return;
  if (!container.read(initProvider)) co_return;
  co_await running_.startRunningTasks();
  applyProfileDebounced(true, true);
}
