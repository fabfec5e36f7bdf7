#pragma once

#include <QAbstractButton>
#include <functional>
#include <vector>

#include "state/subscription.h"

class ProviderContainer;

// The full-width start/stop button: "Quick connect" in the primary colour while stopped,
// "Disconnect port" in red while running; a press hands the running flag to the operation.
class QuickConnectButton : public QAbstractButton {
  Q_OBJECT

 public:
  QuickConnectButton(ProviderContainer& container, std::function<void(bool running)> toggle,
                     QWidget* parent = nullptr);

  bool running() const { return running_; }
  QSize sizeHint() const override { return {240, 54}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showRunning(bool running);

  bool running_ = false;
  std::vector<Subscription> subscriptions_;
};
