/*
 * Races the fetch of a plan against a timer behind a loading dialog, then turns the one outcome
 * into a page, a sign-out or a message. Both racers return a PlanFetch and carry a failure inside
 * it, so open() handles a timeout and a panel failure in the same way. The page is watched through
 * a QPointer because it can close during the wait.
 */
#include "pages/account/plan_renewal_opener.h"

#include <QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "base/task_race.h"
#include "controls/app_pages.h"
#include "controls/circular_progress.h"
#include "controls/dialog_frame.h"
#include "controls/look_bindings.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "pages/account/subscription_action.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "state/provider_container.h"

namespace {

// One racer's result: either the plan or the failure is set.
struct PlanFetch {
  std::optional<Json> plan;
  std::exception_ptr failure;
};

// Stores an exception in the outcome instead of letting it escape, so that a failed fetch is an
// ordinary result for the race.
QCoro::Task<std::optional<PlanFetch>> fetchPlanOutcome(PanelApiClient& panel, qint64 planId) {
  PlanFetch outcome;
  try {
    outcome.plan = co_await panel.fetchPlan(planId);
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  co_return outcome;
}

// Becomes a failure with the time-out text after the limit, 30 seconds unless the constructor was
// given another.
QCoro::Task<std::optional<PlanFetch>> timeOutAfter(std::chrono::milliseconds limit) {
  co_await QCoro::sleepFor(limit);
  PlanFetch outcome;
  outcome.failure = std::make_exception_ptr(PanelError(appMessages().requestTimeout()));
  co_return outcome;
}

QWidget* loadingDialog() {
  auto* dialog = new DialogFrame(UiText());
  dialog->setObjectName(QStringLiteral("planInfoLoading"));
  auto* content = new QWidget(dialog);
  auto* column = new QVBoxLayout(content);
  auto* ring = new CircularProgress(36, 3, content);
  ring->setColorRole(&ColorScheme::primary);
  column->addWidget(ring, 0, Qt::AlignCenter);
  auto* text = new QLabel(content);
  bindText(*text, &AppMessages::gettingPlanInfo);
  column->addWidget(text, 0, Qt::AlignCenter);
  dialog->setContent(content);
  return dialog;
}

}  // namespace

PlanRenewalOpener::PlanRenewalOpener(PageContext& context, std::function<void()> signOut,
                                     std::chrono::milliseconds timeLimit)
    : context_(context), signOut_(std::move(signOut)), timeLimit_(timeLimit) {}

void PlanRenewalOpener::showPlans() {
  // Only the shared page label changes; no page is pushed.
  context_.container.notifier(currentPageLabelProvider).setState(PageLabel::plans);
}

QCoro::Task<> PlanRenewalOpener::open(QWidget* page, qint64 planId) {
  QPointer<QWidget> shown(page);
  QPointer<QWidget> dialog(loadingDialog());
  context_.overlay.showDialog<bool>(dialog, page, DialogOptions{false, true, std::nullopt});
  std::vector<QCoro::Task<std::optional<PlanFetch>>> tasks;
  tasks.push_back(fetchPlanOutcome(context_.panel, planId));
  tasks.push_back(timeOutAfter(timeLimit_));
  // Accepts whichever outcome comes first, so an early failure ends the wait without the timer
  // running out.
  std::function<bool(const PlanFetch&)> first = [](const PlanFetch&) { return true; };
  const RaceOutcome<PlanFetch> race = co_await raceFor(std::move(tasks), std::move(first));
  // Nothing is opened or reported for a page that has closed meanwhile.
  if (!shown) co_return;
  if (dialog) OverlayRoute::close(dialog, false);
  const PlanFetch outcome = race.winner.value_or(PlanFetch{});
  const auto& texts = appMessages();
  // A race without a winner leaves both fields empty and ends quietly.
  if (!outcome.plan && !outcome.failure) co_return;
  if (outcome.plan) {
    // The renewal page gets the plan as the panel answered it, so it does not fetch it again.
    SheetBuilder renewal = context_.appPages.appPage(AppPage::planRenewal,
                                                     QString::fromStdString(outcome.plan->dump()));
    // Without a builder for the renewal page the plans page stands in.
    if (renewal) {
      context_.navigator.pushPage(renewal(SheetType::page), page);
    } else {
      showPlans();
    }
    co_return;
  }
  if (isPlanNotFoundError(outcome.failure)) {
    showPlans();
    context_.overlay.showMessage(texts.planNotExistRedirectToPlans(), page);
  } else if (isAuthExpiredError(outcome.failure)) {
    signOut_();
  } else {
    context_.overlay.showMessage(
        texts.gettingPlanInfoFailed() + QStringLiteral(": ") + planInfoFailureText(outcome.failure),
        page);
  }
}
