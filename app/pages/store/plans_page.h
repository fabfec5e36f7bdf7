#pragma once

#include <QCoroTask>
#include <QWidget>

#include "pages/store/plan_list_state.h"

struct PageContext;
class PlanGrid;
class QButtonGroup;
class QStackedWidget;
class RefreshAction;
class StackSlide;
class StatusBody;

// The navigation item "plans": the plans on sale under three filters, one page of a pager each
// (a swipe turns it, a change of filter slides over 260 ms); Buy opens the plan detail.
class PlansPage : public QWidget {
  Q_OBJECT

 public:
  PlansPage(PageContext& context, QWidget* parent = nullptr);

  PlanListState& state() { return state_; }
  PlanGrid& grid(PlanFilter filter) const { return *grids_[int(filter)]; }
  QCoro::Task<> refreshPlans();
  QCoro::Task<> openPlanDetail(qint64 planId);

 private:
  void showState();

  PageContext& context_;
  PlanListState state_;
  RefreshAction* refresh_;
  StatusBody* body_;
  QWidget* list_;
  QButtonGroup* filters_;
  QStackedWidget* pages_;
  StackSlide* slide_;
  PlanGrid* grids_[3];
  bool isRefreshing_ = false;
};
