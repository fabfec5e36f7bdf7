/*
 * Fetches a plan behind a loading dialog and then takes one of several ways: the renewal page, the
 * plans page, a sign-out or an error message. PlanRenewalOpener::open is a coroutine, so it
 * watches the page and the dialog through QPointers while the fetch runs. PlanRenewalArgument
 * carries the fetched plan to the renewal page as JSON text, written by text and read back by of.
 */
#include "controls/plan_renewal_opener.h"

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
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "panel/plan_fetch_failure.h"
#include "state/provider_container.h"

using namespace std::chrono_literals;

namespace {

constexpr int kBarRadius = 10;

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
  context_.container.notifier(currentPageLabelProvider).setState(PageLabel::plans);
}

QCoro::Task<> PlanRenewalOpener::open(QWidget* page, qint64 planId, bool preferReset) {
  QPointer<QWidget> shown(page);
  QPointer<QWidget> dialog(loadingDialog());
  context_.overlay.showDialog<bool>(dialog, page, DialogOptions{false, true, std::nullopt});
  std::optional<Json> plan;
  std::exception_ptr failure;
  try {
    // Called inside the try, so that an exception thrown by the call itself ends in the same catch
    // as one from the wait.
    QCoro::Task<Json> fetch = context_.panel.fetchPlan(planId);
    const auto timeout = std::make_exception_ptr(PanelError(appMessages().requestTimeout()));
    plan = co_await withinTimeLimit(std::move(fetch), timeLimit_, timeout);
  } catch (...) {
    // Kept for later, so that success and failure share the page check and the closing of the
    // dialog below.
    failure = std::current_exception();
  }
  // The page can be destroyed during the wait; then there is nothing left to navigate from or to
  // show a message on.
  if (!shown) co_return;
  if (dialog) OverlayRoute::close(dialog, false);
  const auto& texts = appMessages();
  if (plan) {
    // The renewal page gets the plan as the panel answered it, so it does not fetch it again.
    SheetBuilder renewal = context_.appPages.appPage(
        AppPage::planRenewal, PlanRenewalArgument{*plan, preferReset}.text());
    // An empty builder means there is no renewal page to open, and the plans page takes its place.
    if (renewal) {
      context_.navigator.pushPage(renewal(SheetType::page), page);
    } else {
      showPlans();
    }
    co_return;
  }
  CommonMessage message;
  if (isPlanNotFoundError(failure)) {
    showPlans();
    message = pageMessage(texts.planNotExistRedirectToPlans(), 4s);
  } else if (signOut_ && isAuthExpiredError(failure)) {
    // Signing out shows no message here. Without a signOut_ callback the same error falls through
    // to the branch below and is shown as a failure.
    signOut_();
    co_return;
  } else {
    message = pageMessage(
        texts.gettingPlanInfoFailed() + QStringLiteral(": ") + planInfoFailureText(failure), 4s,
        MessageTone::error);
  }
  message.cornerRadius = kBarRadius;
  context_.overlay.showPageMessage(page, std::move(message));
}

QString PlanRenewalArgument::text() const {
  const Json argument = {{"plan", plan}, {"preferReset", preferReset}};
  return QString::fromStdString(argument.dump());
}

std::optional<PlanRenewalArgument> PlanRenewalArgument::of(const QString& text) {
  const std::optional<Json> argument = parseJson(text.toStdString());
  // Text that does not parse and JSON that is not an object, such as [1], both give nullopt.
  if (!argument || !argument->is_object()) return std::nullopt;
  const auto plan = argument->find("plan");
  const auto preferReset = argument->find("preferReset");
  if (plan == argument->end()) return std::nullopt;
  // Only plan is required: a preferReset that is missing or not a boolean, such as the number 1,
  // reads as false.
  return PlanRenewalArgument{*plan, preferReset != argument->end() && preferReset->is_boolean() &&
                                        preferReset->get<bool>()};
}
