#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>

#include "base/settle_signal.h"
#include "core/system_proxy.h"

class PreferencesStore;
class SystemTools;

// The system-proxy layer of this machine, chosen on first use: networksetup where it exists
// (macOS), else GNOME's proxy settings through gsettings. Without either, every switch fails and
// the first switch-on after a switch-off says so through the notice. Switches run one after
// another, so that a quick on and off never mix their reads and writes of the user's settings.
class SelectedSystemProxy : public SystemProxy {
 public:
  using Notice = std::function<void(const QString&)>;

  SelectedSystemProxy(SystemTools& tools, PreferencesStore& preferences, Notice notice);

  QCoro::Task<bool> setSystemProxy(int port, QStringList bypassDomains) override;
  QCoro::Task<bool> clearSystemProxy(int port) override;

 private:
  // Settles the switch's turn when the switch ends, letting the next one run.
  struct TurnEnd {
    std::shared_ptr<SettleSignal> turn;
    ~TurnEnd() { turn->settle(); }
  };

  // The turn of a new switch and the one it waits for.
  std::shared_ptr<SettleSignal> takeTurn();
  QCoro::Task<SystemProxy*> layer();

  SystemTools& tools_;
  PreferencesStore& preferences_;
  Notice notice_;
  std::unique_ptr<SystemProxy> layer_;
  bool chosen_ = false;
  bool told_ = false;
  std::shared_ptr<SettleSignal> lastTurn_;
};
