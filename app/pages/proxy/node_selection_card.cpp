/*
 * Draws the followed group's chosen node as a button and runs the actions started from it.
 * Provider changes lead to refresh(), which rebuilds summary_ and the watch on one node's delay;
 * paintEvent() draws that stored state without reading a provider. A click opens a NodeSheet or
 * the plans notice, as summary_.canOpen decides. The sheet's signals come back here to start the
 * latency test and the renewal, coroutines that report through a NodeSheetStatus made from the
 * sheet open when they began.
 */
#include "pages/proxy/node_selection_card.h"

#include "controls/emoji_painter.h"
#include "controls/look_follower.h"
#include "core/app_latency_inputs.h"
#include "core/subscription_downloads.h"

#include <QCoroTimer>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "controls/draggable_sheet.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "core/app_controller.h"
#include "core/profile_update.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/node_sheet.h"
#include "pages/proxy/node_subscription_refresh.h"
#include "pages/proxy/proxies_view.h"
#include "pages/proxy/proxy_grid_model.h"
#include "pages/proxy/proxy_grid_view.h"
#include "pages/proxy/proxy_group_tab_view.h"
#include "pages/proxy/selected_proxy_row_offset.h"
#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "profiles/subscription_profile.h"

namespace {

constexpr std::chrono::milliseconds kDownloadLimit{12000};

QColor faded(quint32 argb, double opacity) {
  QColor color = QColor::fromRgba(argb);
  color.setAlphaF(float(opacity));
  return color;
}

}  // namespace

NodeSelectionCard::NodeSelectionCard(PageContext& context, QWidget* parent)
    : QAbstractButton(parent),
      context_(context),
      latency_(std::make_shared<const LatencyTester>(
          appLatencyInputs(context.container, context.core, context.controller))) {
  setObjectName(QStringLiteral("nodeSelectionCard"));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumHeight(56);
  AppController& controller = context.controller;
  ProviderContainer& container = context.container;
  // The callbacks hold the controller and the container by reference, so both must outlive
  // refresh_ and whatever it still runs.
  refresh_ = std::make_unique<NodeSubscriptionRefresh>(
      context.session,
      std::make_shared<SubscriptionDownloads>(
          context.panel,
          [&controller](Profile profile) { return controller.downloadProfile(std::move(profile)); },
          kDownloadLimit),
      controller.profileActions(), [&container, &controller](Profile profile) {
        return updateProfile(
            container, std::move(profile),
            [&controller](Profile p) { return controller.downloadProfile(std::move(p)); },
            [&controller](bool force, bool silence) {
              controller.applyProfileDebounced(force, silence);
            });
      });
  // Generic parameters let one callback serve providers of different value types; the values are
  // ignored, as refresh() reads them all again.
  const auto onChange = [this](const auto&, const auto&) { refresh(); };
  subscriptions_.push_back(container.listen(currentGroupsStateProvider, onChange));
  subscriptions_.push_back(container.listen(groupsProvider, onChange));
  subscriptions_.push_back(container.listen(profilesProvider, onChange));
  subscriptions_.push_back(container.listen(planStatusProvider, onChange));
  subscriptions_.push_back(container.listen(selectedMapProvider, onChange));
  // The choice is made at the click, from the summary of the latest refresh().
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (summary_.canOpen)
      openNodeSheet();
    else
      showPlanRequiredNotice();
  });
  // The second line is a text of the current language.
  followLook(*this, [this](const Look&) { refresh(); });
}

// Defined here, where NodeSubscriptionRefresh is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
NodeSelectionCard::~NodeSelectionCard() = default;

// Reads the providers afresh and replaces the summary as a whole, then moves the delay watch to
// the node the new summary names.
void NodeSelectionCard::refresh() {
  ProviderContainer& container = context_.container;
  const QList<Group> current = container.read(currentGroupsStateProvider).value;
  const std::optional<QString> chosen = chosenGroupName(current);
  const std::optional<QString> selected =
      chosen ? container.read(getSelectedProxyNameProvider(*chosen)) : std::nullopt;
  // An empty URL counts as having no subscription, which matters to canOpen when there are no
  // groups.
  const bool usable = !subscriptionProfileIn(container.read(profilesProvider)).url.isEmpty();
  summary_ = NodeSelectionSummary::of(current, container.read(groupsProvider), usable,
                                      container.read(planStatusProvider), selected);
  setAccessibleName(appMessages().nodeSelection());
  setAccessibleDescription(summary_.secondLine);
  // The old watch goes first, and the delay with it, so a summary without a delayProxy leaves no
  // pill from the node shown before.
  delayWatch_ = Subscription();
  delay_.reset();
  if (summary_.delayProxy) {
    const DelayLookup lookup{*summary_.delayProxy, summary_.testUrl};
    // Read for the next paint; the listener below then replaces it with each new value, needing
    // only a repaint since the summary doesn't depend on the delay.
    delay_ = container.read(getDelayProvider(lookup));
    delayWatch_ =
        container.listen(getDelayProvider(lookup),
                         [this](const std::optional<int>&, const std::optional<int>& next) {
                           delay_ = next;
                           update();
                         });
  }
  update();
}

// Opens a new sheet and wires it to the card. The callbacks given to the sheet hold the card
// through a QPointer and do nothing once it is gone.
void NodeSelectionCard::openNodeSheet() {
  if (!summary_.groupName && !summary_.canOpen) return;
  // Gives this opening its own single scroll to the selected proxy.
  scrolledToSelection_ = false;
  const QPointer<NodeSelectionCard> self(this);
  const auto closeAfterChoice = [self] {
    if (!self) return;
    // The pointer is copied when the choice is made, so the delayed close acts on that sheet and
    // not on one opened within the 200 ms. It does nothing if that sheet has been deleted or
    // hidden meanwhile, and the timer is dropped with the card.
    QTimer::singleShot(200, self, [sheet = self->sheet_] {
      if (sheet && sheet->isVisible()) OverlayRoute::back(sheet);
    });
  };
  const auto scroll = [self] {
    if (self) self->scrollToSelectedProxy();
  };
  auto* sheet = new NodeSheet(context_, closeAfterChoice, scroll);
  // Needed before the sheet reports ready: scrollToSelectedProxy() finds the view through sheet_,
  // which turns null by itself when the sheet is deleted.
  sheet_ = sheet;
  connect(sheet, &NodeSheet::closeRequested, sheet, [sheet] { OverlayRoute::back(sheet); });
  connect(sheet, &NodeSheet::latencyTestRequested, this,
          [this] { auto run = runNodeLatencyTest(); });
  connect(sheet, &NodeSheet::renewRequested, this,
          [this] { auto run = runNodeSubscriptionRenewal(); });
  // The modal bottom sheet on every layout: 85 % of the height, dragged between 50 and 95 %.
  auto* panel = new DraggableSheet(sheet, SheetExtent(0.85, 0.5, 0.95));
  auto shown = context_.overlay.showDraggableSheet(panel, this);
}

// Brings the selected proxy into sight once per opening. Without a view the flag stays clear, so a
// later call can still do it; after that, further calls leave the user's own scrolling alone.
void NodeSelectionCard::scrollToSelectedProxy() {
  ProxiesView* view = sheet_ ? sheet_->proxiesView() : nullptr;
  if (scrolledToSelection_ || !view) return;
  scrolledToSelection_ = true;
  const std::optional<QString> name = context_.controller.readCurrentGroupName();
  const QPointer<ProxyGroupTabView> tab = name ? view->tabView(*name) : nullptr;
  if (!tab) return;
  ProviderContainer& container = context_.container;
  // Waits for the next turn of the event loop, so that the grid's pending layout can set the
  // scroll range first. With the tab as context, the call is dropped if the tab is deleted before
  // then.
  QTimer::singleShot(0, tab, [tab, &container, group = *name] {
    QScrollBar* bar = tab->grid()->verticalScrollBar();
    // A maximum of 0 means all rows fit and there is nowhere to scroll.
    if (bar->maximum() == 0) return;
    const int offset = selectedProxyRowOffset(tab->model()->shownProxies(),
                                              container.read(getSelectedProxyNameProvider(group)),
                                              tab->grid()->columns(), tab->grid()->cellHeight());
    // Clamped to the end of the range: an offset of 300 gives 316 with a maximum of 1000, but 250
    // with a maximum of 250.
    bar->setValue(std::min(offset + 16, bar->maximum()));
  });
}

void NodeSelectionCard::showPlanRequiredNotice() {
  const PlanStatus plan = context_.container.read(planStatusProvider);
  ProviderContainer& container = context_.container;
  // The plan's own message comes first, the general text only when it has none.
  context_.overlay.showMessage(
      plan.message.value_or(appMessages().planError()), this,
      MessageAction{appMessages().buyPlan(), [&container] {
                      container.notifier(currentPageLabelProvider).setState(PageLabel::plans);
                    }});
}

// Tests the proxies the user is looking at. The caller may drop the returned task at once; the
// coroutine runs on without it.
QCoro::Task<> NodeSelectionCard::runNodeLatencyTest() {
  // The run reports into the opening it was started from, held in this frame.
  NodeSheetStatus status(sheet_);
  status.setStatus({appMessages().testingNodeLatency(), CardStatusKind::running});
  try {
    // What needs the card is read before the wait. After it only locals and the message texts are
    // used, because the card may be gone.
    const std::optional<QString> name = context_.controller.readCurrentGroupName();
    const QList<Group> groups = context_.container.read(currentGroupsStateProvider).value;
    QList<Proxy> proxies;
    std::optional<QString> testUrl;
    // The shown grid of the current group, else (no view yet, or no tab chosen yet) the group.
    ProxiesView* view = sheet_ ? sheet_->proxiesView() : nullptr;
    // The && binds before the ?:, so a tab is looked up only with both a view and a name.
    if (const ProxyGroupTabView* tab = view && name ? view->tabView(*name) : nullptr) {
      proxies = tab->model()->shownProxies();
      testUrl = tab->model()->group().testUrl;
    } else {
      const Group* group = name ? findGroupByName(groups, *name) : nullptr;
      // An unknown or missing name falls back to the first group; with no groups at all the test
      // gets an empty list.
      if (!group && !groups.isEmpty()) group = &groups.first();
      if (group) {
        proxies = group->all;
        testUrl = group->testUrl;
      }
    }
    // A second owner in the coroutine's frame, which keeps the tester alive if the card is deleted
    // during the wait.
    const std::shared_ptr<const LatencyTester> tester = latency_;
    QCoro::Task<void> test = tester->testGroupDelays(proxies, testUrl);
    co_await std::move(test);
    status.setStatus({appMessages().nodeTestCompleted(), CardStatusKind::success});
  } catch (const std::exception&) {
    // Reached by exceptions derived from std::exception, so a failed run replaces the running
    // banner instead of leaving it up.
    status.setStatus({appMessages().latencyTest() + u' ' + appMessages().loadingFailed(),
                      CardStatusKind::error});
  }
}

QCoro::Task<> NodeSelectionCard::runNodeSubscriptionRenewal() {
  // Lives in this frame, and so lasts until the awaited renewal has ended.
  NodeSheetStatus status(sheet_);
  QCoro::Task<> renew = refresh_->refreshNodeSubscription(status);
  co_await std::move(renew);
}

// Lays the card out from both ends inwards: badge left, chevron right, then the delay pill, with
// the two text lines taking the width that remains.
void NodeSelectionCard::paintEvent(QPaintEvent*) {
  const Look look = lookOf(*this);
  const ColorScheme& scheme = look.scheme;
  const bool open = summary_.canOpen;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (hasFocus() || isDown()) {
    painter.setPen(Qt::NoPen);
    // Pressed wins over focused when both hold.
    painter.setBrush(faded(scheme.primary, isDown() ? 0.10 : 0.06));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
  }
  const QColor accent =
      open ? QColor::fromRgba(scheme.primary) : faded(scheme.onSurfaceVariant, 0.5);
  const QRect badge(8, (height() - 36) / 2, 36, 36);
  painter.setPen(Qt::NoPen);
  painter.setBrush(faded(open ? scheme.primary : scheme.onSurfaceVariant, 0.12));
  painter.drawEllipse(badge);
  painter.drawPixmap(badge.center() - QPoint(9, 9),
                     MaterialIcon::pixmap(DashboardIcons::node, accent, 18));

  const QRect trailing(width() - 40, (height() - 28) / 2, 28, 28);
  if (open) {
    // The pen is still off from the badge, so the disc has no outline.
    painter.setBrush(faded(scheme.primary, 0.12));
    painter.drawEllipse(trailing);
  }
  painter.drawPixmap(trailing.center() - QPoint(9, 9),
                     MaterialIcon::pixmap(DashboardIcons::chevron, accent, 18));

  // The right edge still free for content, moved left by the pill. At a width of 300 the chevron
  // starts at 260 and right is 252; a pill 54 wide starts at 198 and leaves right at 190, so the
  // text, from 55, gets 135.
  int right = trailing.left() - 8;
  const std::optional<QColor> band = delayBadgeColor(delay_);
  QFont small = font();
  small.setPixelSize(qRound(12 * look.textScale));
  // A band exists only for a delay above 0, so delay_ holds a value inside this branch.
  if (band && summary_.delayProxy) {
    painter.setFont(small);
    const QString text = QString::number(*delay_) + QStringLiteral("ms");
    const int width = QFontMetrics(small).horizontalAdvance(text) + 14;
    const QRect pill(right - width, (height() - 22) / 2, width, 22);
    QColor fill = *band;
    fill.setAlphaF(0.12F);
    QColor border = *band;
    border.setAlphaF(0.30F);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, 11, 11);
    painter.setPen(*band);
    painter.drawText(pill, Qt::AlignCenter, text);
    right = pill.left() - 8;
  }
  const int left = badge.right() + 12;
  // Set again because the pill's branch, which also sets it, may not have run.
  painter.setFont(small);
  painter.setPen(faded(scheme.onSurfaceVariant, 0.8));
  const int smallHeight = QFontMetrics(small).height();
  // The two lines meet around the middle: at a height of 56 this one ends at 26 and the node's
  // line starts at 28.
  painter.drawText(QRect(left, height() / 2 - 2 - smallHeight, right - left, smallHeight),
                   Qt::AlignLeft | Qt::AlignBottom, appMessages().nodeSelection());
  QFont line = font();
  line.setPixelSize(qRound(14 * look.textScale));
  line.setWeight(QFont::DemiBold);
  painter.setFont(line);
  painter.setPen(open ? QColor::fromRgba(scheme.onSurface) : faded(scheme.onSurfaceVariant, 0.6));
  // Node names often carry flag emoji.
  drawEmojiText(painter, QRectF(left, height() / 2, std::max(0, right - left), 20 * look.textScale),
                Qt::AlignLeft | Qt::AlignTop, summary_.secondLine);
}
