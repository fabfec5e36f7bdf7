#pragma once

#include <QList>
#include <QScrollArea>

#include "pages/store/commerce_records.h"

class PlanCard;
class QGridLayout;

// One filter's plans as cards, in as many columns as the width allows, or the empty view.
class PlanGrid : public QScrollArea {
  Q_OBJECT

 public:
  explicit PlanGrid(QWidget* parent = nullptr);

  void setPlans(const QList<Plan>& plans, const QString& currencySymbol);
  const QList<PlanCard*>& cards() const { return cards_; }
  int columnCount() const { return columns_; }

 signals:
  void buyRequested(qint64 planId);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeCards();
  void fitEmptyViewToViewport();

  QWidget* content_;
  QGridLayout* grid_;
  QList<PlanCard*> cards_;
  QWidget* empty_ = nullptr;
  int columns_ = 0;
};
