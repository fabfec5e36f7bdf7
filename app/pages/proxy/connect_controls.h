#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <optional>

#include "model/group.h"
#include "model/mode.h"

class AppController;
class AppShell;
class KeyedDebouncer;
class ProviderContainer;

// The first member of the group that is neither "DIRECT" nor "REJECT" (exact names).
std::optional<QString> firstRealProxyOf(const Group& group);

// What the dashboard's connect controls do: start and stop through the shared 300 ms debounce
// (a start is refused while the plan is not valid), the outbound-mode change and the core
// restart after confirmation.
class ConnectControls {
 public:
  static constexpr std::chrono::milliseconds kToggleDelay{300};

  ConnectControls(ProviderContainer& container, AppController& controller, AppShell& shell,
                  KeyedDebouncer& debouncer);

  void toggleProxy(bool running);
  // Nothing when the patch already holds the mode.
  void selectOutboundMode(Mode mode);
  // Asks first; nothing while the core is connecting or when not confirmed.
  QCoro::Task<> confirmRestartCore();

 private:
  void changeOutboundMode(Mode mode);
  void ensureGlobalSelection();

  ProviderContainer& container_;
  AppController& controller_;
  AppShell& shell_;
  KeyedDebouncer& debouncer_;
};
