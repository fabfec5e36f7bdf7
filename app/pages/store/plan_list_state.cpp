/*
 * Holds the plan list's data and changes it through loads, filter choices and busy marks, emitting
 * changed so that listeners can read the new state through the getters.
 */
#include "pages/store/plan_list_state.h"

#include <QPointer>

#include "l10n/message_catalogue.h"
#include "panel/panel_api_client.h"

PlanListState::PlanListState(PanelApiClient& panel, QObject* parent)
    : QObject(parent), panel_(panel) {}

QCoro::Task<> PlanListState::loadPlans() {
  QPointer<PlanListState> self = this;
  isLoading_ = true;
  errorText_.reset();
  emit changed();
  std::exception_ptr error;
  QList<Plan> plans;
  try {
    const Json answer = co_await panel_.fetchPlans();
    plans = planListResponseFromJson(answer).data;
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  // isLoading_ stays true here and changed is not emitted, so listeners keep their loading look
  // while loginLost is handled.
  if (error && isAuthExpiredError(error)) {
    emit loginLost();
    co_return;
  }
  // A failed reload keeps the earlier allPlans_ beside the error text.
  if (error)
    errorText_ = appMessages().getPlanDetailFailed();
  else
    allPlans_ = plans;
  isLoading_ = false;
  emit changed();
}

void PlanListState::selectFilter(PlanFilter filter) {
  if (filter == selectedFilter_) return;
  selectedFilter_ = filter;
  emit changed();
}

void PlanListState::setPreparing(qint64 planId, bool preparing) {
  if (preparing)
    preparing_.insert(planId);
  else
    preparing_.remove(planId);
  emit changed();
}
