#pragma once

#include <QAbstractButton>
#include <vector>

#include "model/core_status.h"
#include "state/subscription.h"

class ProviderContainer;

// The status pill of the dashboard's header: the core's state mark, its text while not
// connected or while its initialisation has not answered, and the app version. A press asks to
// restart the core.
class CoreStatusChip : public QAbstractButton {
  Q_OBJECT

 public:
  CoreStatusChip(ProviderContainer& container, QString version, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString statusText() const;
  // Connecting, or connected with the initialisation not answered yet.
  bool isBusy() const;

  QString version_;
  CoreStatus status_;
  bool starting_;
  std::vector<Subscription> subscriptions_;
};
