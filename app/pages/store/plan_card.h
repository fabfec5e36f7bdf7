#pragma once

#include <QWidget>

#include "pages/store/commerce_records.h"

class BusyButton;

// One plan of the list, a rounded card that takes no taps: its name, traffic chip and headline
// price on a tinted band, the description and the Buy button.
class PlanCard : public QWidget {
  Q_OBJECT

 public:
  PlanCard(const Plan& plan, const QString& currencySymbol, QWidget* parent = nullptr);

  qint64 planId() const { return planId_; }
  void setPreparing(bool preparing);

 signals:
  void buyRequested(qint64 planId);

 private:
  qint64 planId_;
  BusyButton* buy_;
};
