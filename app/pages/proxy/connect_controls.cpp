/*
 * Turns presses on the dashboard's connect controls into calls on the controller, after checking
 * the current state in the container. Starting and stopping go through one debounce tag. Changing
 * to global mode also makes sure that the "GLOBAL" group is current and has a proxy selected.
 * Restarting the core waits for the user's confirmation.
 */
#include "pages/proxy/connect_controls.h"

#include "base/keyed_debouncer.h"
#include "core/app_controller.h"
#include "core/app_shell.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "panel/account_providers.h"

namespace {

const QString kGlobal = QStringLiteral("GLOBAL");

}  // namespace

// A group holding just "DIRECT" and "REJECT", or nothing, gives nullopt.
std::optional<QString> firstRealProxyOf(const Group& group) {
  for (const Proxy& proxy : group.all)
    if (proxy.name != QLatin1String("DIRECT") && proxy.name != QLatin1String("REJECT"))
      return proxy.name;
  return std::nullopt;
}

ConnectControls::ConnectControls(ProviderContainer& container, AppController& controller,
                                 AppShell& shell, KeyedDebouncer& debouncer)
    : container_(container), controller_(controller), shell_(shell), debouncer_(debouncer) {}

// The argument is the state being left: true stops, false starts.
void ConnectControls::toggleProxy(bool running) {
  AppController& controller = controller_;
  if (running) {
    // Stop and start use the same tag, so quick presses in both directions fall into one debounce.
    // The closure holds the controller, so it does not need this object when the delay ends.
    debouncer_.call(
        FunctionTag::updateStatus, [&controller] { auto stop = controller.updateStatus(false); },
        kToggleDelay);
    return;
  }
  // The plan is checked at the press, before anything is changed or scheduled.
  const PlanStatus plan = container_.read(planStatusProvider);
  if (!plan.valid) {
    shell_.showAppMessage(plan.message.value_or(appMessages().noPlan()));
    return;
  }
  // The call toggles, so the setting is read first; otherwise a system proxy already on would be
  // switched off. This happens at once, not after the delay.
  if (!container_.read(networkSettingProvider).systemProxy) controller_.toggleSystemProxy();
  debouncer_.call(
      FunctionTag::updateStatus, [&controller] { auto start = controller.updateStatus(true); },
      kToggleDelay);
}

void ConnectControls::selectOutboundMode(Mode mode) {
  if (container_.read(patchClashConfigProvider).mode == mode) return;
  changeOutboundMode(mode);
}

// The mode is written first; rule and other non-global modes need nothing more.
void ConnectControls::changeOutboundMode(Mode mode) {
  container_.notifier(patchClashConfigProvider).updateNotifierState([mode](ClashConfig patch) {
    patch.mode = mode;
    return patch;
  });
  if (mode != Mode::global) return;
  controller_.setCurrentGroupName(kGlobal);
  ensureGlobalSelection();
}

// A stored selection is applied again; an empty name counts as none. Without one, a group of
// "DIRECT", "REJECT", "A" gets "A". If the group is not loaded or has no such member, nothing is
// selected.
void ConnectControls::ensureGlobalSelection() {
  const std::optional<QString> selected = container_.read(getSelectedProxyNameProvider(kGlobal));
  if (selected && !selected->isEmpty()) {
    controller_.selectProxyInCurrentProfile(kGlobal, *selected);
    return;
  }
  const Group* global = findGroupByName(container_.read(groupsProvider), kGlobal);
  if (!global) return;
  const std::optional<QString> first = firstRealProxyOf(*global);
  if (first) controller_.selectProxyInCurrentProfile(kGlobal, *first);
}

QCoro::Task<> ConnectControls::confirmRestartCore() {
  const CoreStatus status = container_.read(coreStatusProvider);
  if (status == CoreStatus::connecting) co_return;
  // Restarting a connected core interrupts it, so that case has its own wording.
  const QString message = status == CoreStatus::connected ? appMessages().forceRestartCoreTip()
                                                          : appMessages().restartCoreTip();
  const std::optional<bool> answer = co_await shell_.showTipDialog(message);
  // A dialog dismissed without an answer does not equal true, so the core keeps running.
  if (answer == true) co_await controller_.restartCore();
}
