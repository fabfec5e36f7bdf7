/*
 * Shows the plans under three filters, one PlanGrid each in a stacked pager, and opens the detail
 * page of a plan whose card asks for it. Filter buttons, swipes, the pull-down, the title bar
 * action and retry act on state_, and its changed signal leads back to showState, which draws
 * buttons, grids and body from that state. The index 0 to 2 serves as button id, grid position,
 * pager page and PlanFilter value, so these orders must stay aligned. The page's own coroutines
 * check after each wait that the page still exists.
 */
#include "pages/store/plans_page.h"

#include <QButtonGroup>
#include <QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "controls/cubic_curve.h"
#include "controls/horizontal_swipe.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/navigator.h"
#include "controls/overlay_host.h"
#include "controls/page_context.h"
#include "controls/page_scaffold.h"
#include "controls/pull_to_refresh.h"
#include "controls/refresh_action.h"
#include "controls/stack_slide.h"
#include "controls/status_body.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/store/plan_card.h"
#include "pages/store/plan_detail_page.h"
#include "pages/store/plan_grid.h"
#include "pages/store/plan_list_empty_view.h"
#include "pages/store/store_icons.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "state/provider_container.h"

using namespace std::chrono_literals;

namespace {

QString withoutException(QString text) { return text.remove(QStringLiteral("Exception: ")); }

}  // namespace

PlansPage::PlansPage(PageContext& context, QWidget* parent)
    : QWidget(parent), context_(context), state_(context.panel, this) {
  list_ = new QWidget;
  auto* listLayout = new QVBoxLayout(list_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(6);
  auto* filterBar = new QHBoxLayout;
  filterBar->setContentsMargins(12, 8, 12, 0);
  filterBar->setSpacing(0);
  filters_ = new QButtonGroup(this);
  filters_->setExclusive(true);
  const UiText labels[] = {&AppMessages::all, &AppMessages::periodic, &AppMessages::oneTimePrice};
  const char* names[] = {"filter_all", "filter_periodic", "filter_onetime"};
  const char32_t icons[] = {store_icons::allPlans, store_icons::periodicPlans,
                            store_icons::oneTimePlans};
  pages_ = new QStackedWidget(list_);
  slide_ = new StackSlide(pages_, 260, curves::easeOutCubic());
  auto* swipe = new HorizontalSwipe(
      [this](int direction) {
        // The direction is subtracted: from filter 1, a direction of 1 selects 0 and -1 selects 2.
        // At either end the result falls outside 0 to 2 and the swipe is ignored.
        const int next = int(state_.selectedFilter()) - direction;
        if (next >= 0 && next < 3) state_.selectFilter(PlanFilter(next));
      },
      this);
  for (int index = 0; index < 3; ++index) {
    // The theme draws the buttons as one segmented control and marks the checked one.
    auto* segment = new QPushButton(list_);
    segment->setObjectName(QString::fromLatin1(names[index]));
    segment->setProperty("segment", index == 0 ? "first" : index == 2 ? "last" : "middle");
    bindText(*segment, labels[index]);
    bindIcon(*segment, icons[index], &ColorScheme::onSurfaceVariant);
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    segment->setCheckable(true);
    segment->setChecked(index == 0);
    // The id given here comes back from idClicked and is cast to PlanFilter, and showState finds
    // the button by it.
    filters_->addButton(segment, index);
    filterBar->addWidget(segment);
    grids_[index] = new PlanGrid(pages_);
    // The pull-down hands the load's task to PullToRefresh and bypasses refreshPlans, so the title
    // bar action does not show it as its own refresh.
    new PullToRefresh(*grids_[index], [this] { return state_.loadPlans(); });
    pages_->addWidget(grids_[index]);
    swipe->watch(grids_[index]->viewport());
    connect(grids_[index], &PlanGrid::buyRequested, this,
            [this](qint64 id) { openPlanDetail(id); });
  }
  listLayout->addLayout(filterBar);
  listLayout->addWidget(pages_, 1);
  body_ = new StatusBody(list_, makePlanListEmptyView());
  auto* scaffold = new PageScaffold(&AppMessages::plans, body_, false, this);
  refresh_ = new RefreshAction;
  scaffold->setActions({refresh_});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);

  connect(filters_, &QButtonGroup::idClicked, this,
          [this](int id) { state_.selectFilter(PlanFilter(id)); });
  connect(body_, &StatusBody::retry, this, [this] { state_.loadPlans(); });
  connect(refresh_, &RefreshAction::triggered, this, [this] { refreshPlans(); });
  connect(&state_, &PlanListState::changed, this, &PlansPage::showState);
  connect(&state_, &PlanListState::loginLost, this, [this] { context_.signIn.signOut(); });
  // The cards receive the currency symbol when they are made, so a new symbol means building them
  // again.
  context.container.listen(currencySymbolProvider, this,
                           [this](const QString&, const QString&) { showState(); });
  // The plan cards are made in the look and language of the moment.
  followLook(*this, [this](const Look&) { showState(); });
  // This comes last because the coroutine runs at once up to its first wait and emits changed on
  // the way. The widgets and connections showState depends on must exist by then for the loading
  // view to appear.
  state_.loadPlans();
}

void PlansPage::showState() {
  const QString symbol = context_.container.read(currencySymbolProvider);
  // The order of the tests matters: loading hides everything else, and an error is shown even when
  // plans from an earlier load are still held.
  if (state_.isLoading()) {
    body_->showLoading();
    return;
  }
  if (state_.errorText()) {
    body_->showError(*state_.errorText());
    return;
  }
  if (state_.allPlans().isEmpty()) {
    body_->showEmpty();
    return;
  }
  // Each pass replaces the cards in all three grids, so the busy marks have to be set again from
  // state_. Pointers to cards must not be kept across a change of state.
  for (int index = 0; index < 3; ++index) {
    grids_[index]->setPlans(state_.plans(PlanFilter(index)), symbol);
    for (PlanCard* card : grids_[index]->cards())
      card->setPreparing(state_.isPreparing(card->planId()));
  }
  // The page still current gives the direction of the turn: going from filter 0 to 2 makes
  // selected > shown true, and going back makes it false.
  const int shown = pages_->currentIndex();
  const int selected = int(state_.selectedFilter());
  filters_->button(selected)->setChecked(true);
  // The pager turns only while it is on show; a first showing jumps.
  slide_->show(pages_->widget(selected), body_->currentWidget() == list_, selected > shown);
  // Called after the slide, so that the test of currentWidget above still sees what the body
  // showed before this pass.
  body_->showContent();
}

QCoro::Task<> PlansPage::refreshPlans() {
  // A second press during a refresh is ignored, including the half second after the load in which
  // the action still shows as refreshing.
  if (isRefreshing_) co_return;
  QPointer<PlansPage> self = this;
  isRefreshing_ = true;
  refresh_->setRefreshing(true);
  co_await state_.loadPlans();
  if (!self) co_return;
  co_await QCoro::sleepFor(std::chrono::milliseconds(500));
  if (!self) co_return;
  isRefreshing_ = false;
  refresh_->setRefreshing(false);
}

QCoro::Task<> PlansPage::openPlanDetail(qint64 planId) {
  QPointer<PlansPage> self = this;
  // Marks the card busy through state_, whose changed signal redraws the cards; a mark set on the
  // card alone would be lost at the next rebuild.
  state_.setPreparing(planId, true);
  std::exception_ptr error;
  // The plan is fetched again by id instead of being taken from the list, so the detail page opens
  // with the panel's current answer.
  Plan plan;
  try {
    const Json answer = co_await context_.panel.fetchPlan(planId);
    plan = planDetailFromJson(answer);
  } catch (...) {
    error = std::current_exception();
  }
  if (!self) co_return;
  // The mark is cleared before the error is looked at, so a failed fetch does not leave the card
  // busy.
  state_.setPreparing(planId, false);
  if (error) {
    // A lost login signs out without a message; other failures stay on this page with a message
    // for 4 s.
    if (isAuthExpiredError(error)) {
      context_.signIn.signOut();
      co_return;
    }
    context_.overlay.showPageMessage(
        this, pageMessage(appMessages().gettingPlanInfoFailed() + QStringLiteral(": ") +
                              withoutException(failureTextForm(error)),
                          4s, MessageTone::error));
    co_return;
  }
  context_.navigator.pushPage(new PlanDetailPage(context_, plan), this);
}
