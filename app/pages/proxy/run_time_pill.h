#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "model/traffic.h"
#include "state/subscription.h"

class ProviderContainer;
class QLabel;

// The header's run time and current rates (the newest traffic sample, as in the tray); empty
// while the proxy is stopped.
class RunTimePill : public QWidget {
  Q_OBJECT

 public:
  explicit RunTimePill(ProviderContainer& container, QWidget* parent = nullptr);

  QString runTimeText() const;
  QString downloadText() const;
  QString uploadText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  std::optional<qint64> runTime_;
  Traffic rate_;
  QLabel* time_;
  QLabel* down_;
  QLabel* up_;
  std::vector<QLabel*> icons_;
  std::vector<Subscription> subscriptions_;
};
