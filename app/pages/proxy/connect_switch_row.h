#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "model/mode.h"
#include "state/subscription.h"

class OutboundModeSelector;
class ProviderContainer;
class QuickConnectButton;

// The bottom of the connection tile: the outbound-mode selector and the quick-connect button,
// each under a divider. Hidden without a valid plan, groups or a usable subscription profile;
// dimmed and not pressable until the core is initialised.
class ConnectSwitchRow : public QWidget {
  Q_OBJECT

 public:
  ConnectSwitchRow(ProviderContainer& container, std::function<void(bool running)> toggle,
                   std::function<void(Mode)> selectMode, QWidget* parent = nullptr);

  void setWide(bool wide);
  OutboundModeSelector* modeSelector() const { return selector_; }
  QuickConnectButton* connectButton() const { return button_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  ProviderContainer& container_;
  OutboundModeSelector* selector_;
  QuickConnectButton* button_;
  bool ready_ = false;
  std::vector<Subscription> subscriptions_;
};
