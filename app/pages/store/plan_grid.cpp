#include "pages/store/plan_grid.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "pages/store/plan_card.h"
#include "pages/store/plan_catalogue.h"

PlanGrid::PlanGrid(QWidget* parent)
    : QScrollArea(parent), content_(new QWidget), grid_(new QGridLayout(content_)) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  grid_->setContentsMargins(12, 8, 12, 24);
  grid_->setSpacing(10);
  grid_->setAlignment(Qt::AlignTop);
  setWidget(content_);
}

void PlanGrid::setPlans(const QList<Plan>& plans, const QString& currencySymbol) {
  qDeleteAll(cards_);
  cards_.clear();
  delete empty_;
  empty_ = nullptr;
  for (const Plan& plan : plans) {
    auto* card = new PlanCard(plan, currencySymbol, content_);
    connect(card, &PlanCard::buyRequested, this, &PlanGrid::buyRequested);
    cards_.append(card);
  }
  if (plans.isEmpty()) {
    empty_ = new QWidget(content_);
    auto* layout = new QVBoxLayout(empty_);
    auto* title = textLabel(&AppMessages::noPlanUse, empty_);
    auto* hint = textLabel(&AppMessages::switchCategory, empty_);
    for (QLabel* label : {title, hint}) {
      label->setAlignment(Qt::AlignCenter);
      layout->addWidget(label);
    }
    grid_->addWidget(empty_, 0, 0);
  }
  columns_ = 0;
  placeCards();
}

void PlanGrid::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  placeCards();
}

void PlanGrid::placeCards() {
  const int columns = planColumnCount(viewport()->width());
  if (columns == columns_) return;
  columns_ = columns;
  for (PlanCard* card : cards_) grid_->removeWidget(card);
  for (int column = 0; column < 3; ++column)
    grid_->setColumnStretch(column, column < columns ? 1 : 0);
  for (int index = 0; index < cards_.size(); ++index)
    grid_->addWidget(cards_[index], index / columns, index % columns);
}
