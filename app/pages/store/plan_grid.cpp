#include "pages/store/plan_grid.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <algorithm>

#include "pages/store/plan_card.h"
#include "pages/store/plan_catalogue.h"
#include "pages/store/plan_list_empty_view.h"

namespace {

const QMargins kMargins(12, 8, 12, 24);

}  // namespace

PlanGrid::PlanGrid(QWidget* parent)
    : QScrollArea(parent), content_(new QWidget), grid_(new QGridLayout(content_)) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  grid_->setContentsMargins(kMargins);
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
    empty_ = makePlanListEmptyView(content_);
    fitEmptyViewToViewport();
    grid_->addWidget(empty_, 0, 0, 1, 3);
  }
  columns_ = 0;
  placeCards();
}

void PlanGrid::resizeEvent(QResizeEvent* event) {
  // The cards are placed for the new width first, so that the scroll area fits the content to
  // that grid: a hidden grid gets no later layout request that would fit it again.
  placeCards();
  // The empty view fills the visible area, so that it sits in its middle.
  fitEmptyViewToViewport();
  QScrollArea::resizeEvent(event);
}

void PlanGrid::fitEmptyViewToViewport() {
  // A viewport not yet laid out can be smaller than the margins.
  if (empty_)
    empty_->setMinimumHeight(
        std::max(0, viewport()->height() - kMargins.top() - kMargins.bottom()));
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
