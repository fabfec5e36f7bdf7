#pragma once

#include <QFrame>

#include "pages/store/commerce_records.h"

class QPushButton;

// One plan of the list: name, traffic, headline price, description and the Buy button.
class PlanCard : public QFrame {
  Q_OBJECT

 public:
  PlanCard(const Plan& plan, const QString& currencySymbol, QWidget* parent = nullptr);

  qint64 planId() const { return planId_; }
  void setPreparing(bool preparing);

 signals:
  void buyRequested(qint64 planId);

 private:
  qint64 planId_;
  QPushButton* buy_;
};
