/*
 * Connects the state providers to the services that act on them. The constructor makes the
 * subscriptions in four groups, and their callbacks reach the services through services_, which is
 * therefore filled first. Where a service needs a starting point, the current value is also read
 * and applied once after subscribing. Optional services and hooks are tested while subscribing, so
 * an absent one gets no subscription. The application's state arrives separately, through
 * handleApplicationState.
 */
#include "shell/root_listeners.h"

#include "base/app_logger.h"
#include "base/keyed_debouncer.h"
#include "base/periodic_tasks.h"
#include "core/app_controller.h"
#include "core/core_client.h"
#include "core/core_event_stream.h"
#include "core/core_lifecycle.h"
#include "core/core_runtime.h"
#include "core/proxy_guard.h"
#include "core/system_dns.h"
#include "core/system_proxy.h"
#include "core/system_settings_hooks.h"
#include "model/config_saver.h"
#include "model/core_input_providers.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "shell/render_pause_controller.h"
#include "state/provider_container.h"

namespace {

// The text for the log; a value the switch does not name falls through to the detached text.
QString lifecycleText(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive:
      return QStringLiteral("AppLifecycleState.resumed");
    case Qt::ApplicationInactive:
      return QStringLiteral("AppLifecycleState.inactive");
    case Qt::ApplicationSuspended:
      return QStringLiteral("AppLifecycleState.paused");
    case Qt::ApplicationHidden:
      return QStringLiteral("AppLifecycleState.hidden");
  }
  return QStringLiteral("AppLifecycleState.detached");
}

// No set-up state and a state without a profile both give nullopt, so going from one to the other
// does not count as a profile change.
std::optional<qint64> profileIdOf(const std::optional<SetupState>& state) {
  return state ? state->profileId : std::nullopt;
}

}  // namespace

RootListeners::RootListeners(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  listenAppState();
  listenCore();
  listenProxy();
  listenTrayAndWindow();
}

RootListeners::~RootListeners() {
  // Pairs with addCoreEventListener in listenCore: the stream was given the runtime's address.
  services_.events.removeCoreEventListener(&services_.runtime);
  // The debounced call captures this, so a pending one must not run after destruction.
  services_.debouncer.cancel(FunctionTag::autoLaunch);
}

void RootListeners::listenAppState() {
  ProviderContainer& container = services_.container;
  subscriptions_.push_back(container.listen(
      configProvider, [this](const Config&, const Config&) { services_.saver.savePreferences(); }));
  subscriptions_.push_back(
      container.listen(needUpdateGroupsProvider, [this](const auto&, const auto&) {
        services_.runtime.scheduleUpdateGroups(FunctionTag::updateGroups,
                                               std::chrono::milliseconds(600));
      }));
  // Tested once here, since the callback dereferences the pointer without a check.
  if (services_.systemDns) {
    subscriptions_.push_back(
        container.listen(autoSetSystemDnsStateProvider,
                         [this](const VM2<bool, bool>& previous, const VM2<bool, bool>& next) {
                           auto update = applySystemDnsState(*services_.systemDns, previous, next);
                         }));
  }
}

void RootListeners::listenCore() {
  ProviderContainer& container = services_.container;
  services_.events.addCoreEventListener(&services_.runtime);
  subscriptions_.push_back(container.listen(
      currentSetupStateProvider,
      [this](const std::optional<SetupState>& previous, const std::optional<SetupState>& next) {
        // The set-up state can change in other fields too. Going from profile 3 to 4, or from 3 to
        // none, sets up again; a new state that still names profile 3 does not.
        if (profileIdOf(previous) != profileIdOf(next)) resetupOnProfileChange();
      }));
  subscriptions_.push_back(container.listen(updateParamsProvider, [this](const auto&, const auto&) {
    services_.lifecycle.updateConfigDebounced();
  }));
  // Shared by the listener and the first read below, so both turn the setting into the same call.
  const auto sendLogSwitch = [this](bool openLogs) {
    if (openLogs)
      services_.core.startLog();
    else
      services_.core.stopLog();
  };
  subscriptions_.push_back(container.listen(
      appSettingProvider,
      [sendLogSwitch](const AppSettingProps& previous, const AppSettingProps& next) {
        // Other settings live in the same provider; without the comparison a change to one of them
        // would send the log switch again.
        if (previous.openLogs != next.openLogs) sendLogSwitch(next.openLogs);
      }));
  // The listener acts on a difference between two values, so the setting as it stands is sent once
  // here.
  sendLogSwitch(container.read(appSettingProvider).openLogs);
}

// Drops what belonged to the former profile and applies the new one. The delays are emptied before
// the apply is requested, the logs and requests after it.
void RootListeners::resetupOnProfileChange() {
  ProviderContainer& container = services_.container;
  // While initProvider still reads false a profile change is ignored here.
  if (!container.read(initProvider)) return;
  container.notifier(delayDataSourceProvider).replaceDelays(DelayMap{});
  ApplyRequest forced;
  forced.force = true;
  auto apply = services_.controller.applyProfile(std::move(forced));
  // A fresh list capped at 500 entries replaces the old one, and the requests below get the same.
  container.notifier(logsProvider).setState(CappedList<Log>(500));
  container.notifier(requestsProvider).setState(CappedList<TrackerInfo>(500));
}

void RootListeners::listenProxy() {
  ProviderContainer& container = services_.container;
  if (services_.systemProxy) {
    const auto apply = [this](const ProxyState& state) {
      auto run = applyProxyState(*services_.systemProxy, state);
    };
    subscriptions_.push_back(container.listen(
        proxyStateProvider, [apply](const ProxyState&, const ProxyState& next) { apply(next); }));
    // Applied once for the state at start; later states come through the listener above.
    apply(container.read(proxyStateProvider));
  }
  subscriptions_.push_back(container.listen(
      proxyGuardParamsProvider, [this](const auto&, const std::optional<ProxyGuardParams>& next) {
        services_.guard.update(next);
      }));
  // The guard also gets its starting value, which may be none.
  services_.guard.update(container.read(proxyGuardParamsProvider));
}

void RootListeners::listenTrayAndWindow() {
  ProviderContainer& container = services_.container;
  const Hooks& hooks = services_.hooks;
  // Calling an empty std::function throws, so each hook is tested before its listener is made.
  // Unlike the title below, the tray is not updated with the current state here; in this class
  // that happens on a later change or when the app becomes active.
  if (hooks.updateTray) {
    subscriptions_.push_back(container.listen(
        trayStateProvider,
        [this](const TrayState&, const TrayState& next) { services_.hooks.updateTray(next); }));
  }
  if (hooks.updateTrayTitle) {
    const auto title = [this](const TrayTitleState& state) {
      services_.hooks.updateTrayTitle(state.showTrayTitle, state.traffic);
    };
    subscriptions_.push_back(container.listen(
        trayTitleStateProvider,
        [title](const TrayTitleState&, const TrayTitleState& next) { title(next); }));
    title(container.read(trayTitleStateProvider));
  }
  if (hooks.syncLaunchAtStartup) {
    subscriptions_.push_back(container.listen(
        appSettingProvider, [this](const AppSettingProps& previous, const AppSettingProps& next) {
          // This provider also changes for unrelated settings, which must not touch the login
          // item.
          if (previous.autoLaunch == next.autoLaunch) return;
          services_.debouncer.call(FunctionTag::autoLaunch, [this] {
            // Read when the debounced call runs, not captured when it was requested. If the switch
            // goes on and off again before then, the hook gets off, the value that stands.
            services_.hooks.syncLaunchAtStartup(
                services_.container.read(appSettingProvider).autoLaunch);
          });
        }));
  }
}

void RootListeners::handleApplicationState(Qt::ApplicationState state) {
  appLog(lifecycleText(state));
  if (state != Qt::ApplicationActive) return;
  // Runs at once and also cancels a pending pause, so frames are back before the queued work
  // below.
  services_.renderPause.resumeRenderingNow();
  // Queued, so the loops and the tray are handled from the event loop after the current event.
  // With this as the context object, the call is dropped if the listeners are destroyed first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        auto rearm = services_.periodic.startPeriodicTasks();
        if (services_.hooks.updateTray)
          services_.hooks.updateTray(services_.container.read(trayStateProvider));
      },
      Qt::QueuedConnection);
}
