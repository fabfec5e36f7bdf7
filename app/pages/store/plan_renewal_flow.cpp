/*
 * Decides whether the renewal action leads to the plans page or to a fetch of the subscribed plan,
 * and runs that fetch against a time limit. The fetch and the timer share one PendingPlan, and
 * whichever settles it first decides the outcome. fetchPlanForRenewal then closes the loading
 * dialog and opens the plan, shows the plans, signs out or shows a message.
 */
#include "pages/store/plan_renewal_flow.h"

#include <QPointer>
#include <QTimer>
#include <memory>

#include "base/settle_signal.h"
#include "l10n/message_catalogue.h"
#include "pages/store/failure_text.h"
#include "panel/panel_api_client.h"

namespace {

// The fetch's outcome, shared by the fetch and the time limit; the first to finish settles it.
struct PendingPlan {
  std::optional<Json> plan;
  QString failure;
  bool timedOut = false;
  SettleSignal done;
};

QCoro::Task<> fetchInto(PanelApiClient& panel, qint64 planId,
                        std::shared_ptr<PendingPlan> pending) {
  try {
    Json plan = co_await panel.fetchPlan(planId);
    // An answer that arrives after the time limit is dropped, so it cannot replace the timeout
    // already recorded.
    if (!pending->done.isSettled()) pending->plan = std::move(plan);
  } catch (...) {
    if (!pending->done.isSettled()) pending->failure = failureTextForm(std::current_exception());
  }
  pending->done.settle();
}

}  // namespace

QString renewalFailureText(const QString& failure) {
  QString text = failure;
  // The prefix goes first, so a text matching neither network case is shown without it.
  text.remove(QStringLiteral("Exception: "));
  if (text.contains(QStringLiteral("TimeoutException")))
    return appMessages().networkConnectionTimeout();
  if (text.contains(QStringLiteral("SocketException")))
    return appMessages().networkConnectionFailed();
  return text;
}

PlanRenewalFlow::PlanRenewalFlow(PanelApiClient& panel, RenewalView& view,
                                 std::chrono::milliseconds limit, QObject* parent)
    : QObject(parent), panel_(panel), view_(view), limit_(limit) {}

QCoro::Task<> PlanRenewalFlow::renewSubscribedPlan(RenewalInputs inputs) {
  if (!inputs.planId || *inputs.planId == 0) {
    view_.showPlans();
    co_return;
  }
  // When neither flag is set, 5 days left does nothing and 6 days left fetches the plan.
  if (inputs.renewalDue || inputs.resetWanted || (inputs.hasExpiry && inputs.days > 5))
    co_await fetchPlanForRenewal(*inputs.planId);
}

QCoro::Task<> PlanRenewalFlow::fetchPlanForRenewal(qint64 planId) {
  QPointer<PlanRenewalFlow> self = this;
  view_.showLoading();
  // Shared ownership keeps the outcome alive for a fetch that finishes after this coroutine has
  // ended.
  auto pending = std::make_shared<PendingPlan>();
  // The flow is the timer's context, so deleting the flow cancels the time limit; the fetch then
  // settles the wait.
  QTimer::singleShot(limit_, this, [pending] {
    if (pending->done.isSettled()) return;
    pending->timedOut = true;
    pending->failure = appMessages().requestTimeout();
    pending->done.settle();
  });
  // A QCoro task starts at once and runs on without its handle, so the wait below is on the signal
  // and not on the fetch.
  QCoro::Task<> fetch = fetchInto(panel_, planId, pending);
  Q_UNUSED(fetch);
  co_await pending->done.wait();
  if (!self) co_return;
  view_.closeLoading();
  if (pending->plan) {
    std::optional<Plan> plan;
    QString failure;
    try {
      plan = planFromJson(*pending->plan);
    } catch (const std::exception& error) {
      failure = QString::fromUtf8(error.what());
    }
    if (plan) {
      view_.openPlanDetail(*plan);
      co_return;
    }
    pending->failure = failure;
  }
  const QString& failure = pending->failure;
  // A timeout is ruled out first because its failure holds a translated message, which must not be
  // matched as a panel error. An answer that could not be converted to a plan also comes through
  // here.
  if (!pending->timedOut && failure.contains(QStringLiteral("订阅计划不存在"))) {
    view_.showPlans();
    view_.showMessage(appMessages().planNotExistRedirectToPlans());
  } else if (!pending->timedOut && isAuthExpiredError(failure)) {
    view_.signOut();
  } else {
    view_.showMessage(appMessages().gettingPlanInfoFailed() + QStringLiteral(": ") +
                      renewalFailureText(failure));
  }
}
