/*
 * Keeps a tab bar and a stack of card grids in step with the proxy groups held by the providers. A
 * change of the group names rebuilds the tabs in followTabNames, while other state changes only
 * refresh the existing grids in showState. A choice by the user slides the grid in through showTab
 * and stores the group name through the controller. rebuilding_ mutes the tab bar's signal while
 * the code itself moves the tabs, and views_ holds the grids by group name so that they survive a
 * rebuild.
 */
#include "pages/proxy/proxies_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/adaptive_sheet_scaffold.h"
#include "controls/cubic_curve.h"
#include "controls/emoji_tab_bar.h"
#include "controls/empty_illustration.h"
#include "controls/empty_state_view.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/overlay_host.h"
#include "controls/overlay_route.h"
#include "controls/page_context.h"
#include "controls/stack_slide.h"
#include "core/app_controller.h"
#include "core/app_latency_inputs.h"
#include "core/latency_tester.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "model/vm2.h"
#include "pages/proxy/grid_scroll_positions.h"
#include "pages/proxy/group_selector_sheet.h"
#include "pages/proxy/proxy_card_actions.h"
#include "pages/proxy/proxy_group_tab_view.h"
#include "pages/proxy/proxy_page_icons.h"
#include "state/provider_container.h"

namespace {

constexpr int kBarPadding = 16;

using TabNames = VM2<QList<QString>, std::optional<QString>>;

}  // namespace

// Members are initialised in the order of their declaration, which matters here: content_ is the
// parent of barArea_ and stack_, barArea_ that of tabs_ and selector_, and slide_ takes stack_.
ProxiesView::ProxiesView(PageContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      actions_(std::make_unique<ProxyCardActions>(ProxyCardActions::Services{
          context.container, context.controller, context.runtime, context.shell,
          std::make_shared<const LatencyTester>(
              appLatencyInputs(context.container, context.core, context.controller))})),
      empty_(new EmptyStateView([] { return appMessages().nullTip(appMessages().proxies()); },
                                new EmptyIllustration(EmptyIllustration::Kind::proxy), this)),
      content_(new QWidget(this)),
      barArea_(new QWidget(content_)),
      tabs_(new EmojiTabBar(barArea_)),
      selector_(new QToolButton(barArea_)),
      stack_(new QStackedWidget(content_)),
      slide_(new StackSlide(stack_, StackSlide::durationMs, curves::ease())) {
  setObjectName(QStringLiteral("proxiesView"));
  empty_->setObjectName(QStringLiteral("proxiesEmpty"));
  tabs_->setObjectName(QStringLiteral("proxiesTabBar"));
  tabs_->setExpanding(false);
  tabs_->setDrawBase(false);
  tabs_->setElideMode(Qt::ElideNone);
  tabs_->setUsesScrollButtons(true);
  selector_->setObjectName(QStringLiteral("groupSelectorButton"));
  selector_->setAutoRaise(true);
  // The button overlaps the end of the tab row when it is shown, so it needs an opaque background.
  selector_->setAutoFillBackground(true);
  selector_->hide();
  connect(selector_, &QToolButton::clicked, this, &ProxiesView::showGroupSelector);
  auto* bar = new QHBoxLayout(barArea_);
  bar->setContentsMargins(kBarPadding, 0, kBarPadding, 0);
  bar->addWidget(tabs_, 0, Qt::AlignLeft | Qt::AlignBottom);
  bar->addStretch(1);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(barArea_);
  column->addWidget(stack_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(empty_);
  layout->addWidget(content_);
  content_->hide();

  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // Removing and adding tabs also emits currentChanged, with -1 once the bar is empty; neither
    // case is a choice by the user.
    if (rebuilding_ || index < 0) return;
    showTab(index);
    QPointer<ProxiesView> self(this);
    QTimer::singleShot(0, this, [self] {
      // No index is passed, so the tab current when the timer fires is taken: after two quick
      // changes both calls store the latest tab.
      if (self) self->selectGroupTab(std::nullopt);
    });
  });

  ProviderContainer& container = context_.container;
  subscriptions_.push_back(container.listen(proxiesTabControllerStateProvider,
                                            [this](const TabNames& previous, const TabNames& next) {
                                              // A change of the current group alone stops here, so
                                              // storing a choice does not rebuild the tabs.
                                              if (next == previous || next.a == names_) return;
                                              followTabNames(next.a, next.b);
                                            }));
  subscriptions_.push_back(container.listen(
      proxiesTabStateProvider,
      [this](const ProxiesTabState&, const ProxiesTabState& next) { showState(next); }));
  // showState reads the mode from this configuration, so the unchanged tab state is pushed again
  // to hand the grids the new mode.
  subscriptions_.push_back(
      container.listen(patchClashConfigProvider, [this](const auto&, const auto&) {
        showState(context_.container.read(proxiesTabStateProvider));
      }));
  subscriptions_.push_back(
      container.listen(isMobileViewProvider, [this](bool, bool) { showSelectorIcon(); }));
  followLook(*selector_, [this](const Look&) { showSelectorIcon(); });
  const TabNames start = container.read(proxiesTabControllerStateProvider);
  followTabNames(start.a, start.b);
  // Card heights follow the text sizes.
  followLook(*this, [this](const Look&) { applyCardStyle(); });
}

// Defined here because unique_ptr needs the complete ProxyCardActions to delete it, and the header
// only declares that class.
ProxiesView::~ProxiesView() = default;

// The icon depends on both the layout and the theme colour, so the listeners for either one call
// this.
void ProxiesView::showSelectorIcon() {
  const bool mobile = context_.container.read(isMobileViewProvider);
  selector_->setIcon(
      MaterialIcon::icon(mobile ? proxyPageIcons::groupSheet : proxyPageIcons::groupList,
                         lookOf(*this).color(&ColorScheme::onSurfaceVariant)));
}

// Rebuilds the tabs from the groups of the tab state, reusing grids where it can. The names only
// decide whether there are tabs and which index is current, so they must be in the same order as
// the groups.
void ProxiesView::followTabNames(const QList<QString>& names,
                                 const std::optional<QString>& current) {
  names_ = names;
  const ProxiesTabState state = context_.container.read(proxiesTabStateProvider);
  const Mode mode = context_.container.read(patchClashConfigProvider).mode;
  const std::optional<Profile> profile = context_.controller.readCurrentProfile();
  const std::optional<qint64> profileId =
      profile ? std::optional<qint64>(profile->id) : std::nullopt;
  rebuilding_ = true;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  QHash<QString, ProxyGroupTabView*> kept;
  for (const Group& group : state.groups) {
    const QString key = GridScrollPositions::keyFor(profileId, group.name);
    // take() removes the grid from views_, so after the loop views_ holds just the grids whose
    // groups are gone.
    ProxyGroupTabView* view = views_.take(group.name);
    // The key is made from the profile id as well as the group name, so a grid kept from another
    // profile is replaced even if its group has the same name.
    if (view && view->storageKey() != key) {
      delete view;
      view = nullptr;
    }
    if (!view) {
      view = new ProxyGroupTabView(context_.container, group, mode, key);
      connect(view, &ProxyGroupTabView::proxyTapped, this,
              [this](const QString& name, GroupType type, const Proxy& proxy) {
                actions_->choose(name, type, proxy);
              });
      connect(view, &ProxyGroupTabView::delayTapped, this,
              [this](const QString& name, const std::optional<QString>& testUrl) {
                actions_->measure(name, testUrl);
              });
    }
    stack_->addWidget(view);
    kept.insert(group.name, view);
    tabs_->addTab(group.name);
  }
  qDeleteAll(views_);
  views_ = kept;
  // The stack's order follows the tabs.
  for (int i = 0; i < state.groups.size(); ++i) {
    QWidget* view = views_.value(state.groups.at(i).name);
    // removeWidget neither deletes the grid nor changes its parent, so it can go straight back in
    // at its tab's index.
    stack_->removeWidget(view);
    stack_->insertWidget(i, view);
  }
  hasTabs_ = !names.isEmpty();
  // With names A, B, C and current C the index is 2; a current name that is not in the list gives
  // -1, which qMax raises to the first tab.
  const int index = hasTabs_ ? qMax(0, names.indexOf(current.value_or(QString()))) : -1;
  if (hasTabs_) {
    // The bar's handler is muted here, so the stack has to be set by hand; it switches without a
    // slide.
    tabs_->setCurrentIndex(index);
    stack_->setCurrentIndex(index);
  }
  rebuilding_ = false;
  showState(state);
  if (!hasTabs_) return;
  QPointer<ProxiesView> self(this);
  // Runs once the current notification has returned, so the group is not written from inside it.
  // It also stores the first group when the current name was not found.
  QTimer::singleShot(0, this, [self, index] {
    if (self) self->selectGroupTab(index);
  });
}

// Pushes groups, mode and style into the grids that exist. A group without a grid yet is skipped;
// followTabNames creates the grid and then calls this again.
void ProxiesView::showState(const ProxiesTabState& state) {
  const bool shown = hasTabs_ && !state.groups.isEmpty();
  empty_->setVisible(!shown);
  content_->setVisible(shown);
  const Mode mode = context_.container.read(patchClashConfigProvider).mode;
  for (const Group& group : state.groups)
    if (ProxyGroupTabView* view = views_.value(group.name)) view->setGroup(group, mode);
  applyCardStyle();
  updateOverflow();
}

// Reads the state itself because a look change brings none. The metrics are measured once and
// shared by the grids.
void ProxiesView::applyCardStyle() {
  const ProxiesTabState state = context_.container.read(proxiesTabStateProvider);
  const ProxyCardMetrics metrics = ProxyCardMetrics::of(font());
  for (ProxyGroupTabView* view : std::as_const(views_))
    view->setCardStyle(state.columns, state.proxyCardType, metrics);
}

void ProxiesView::selectGroupTab(std::optional<int> index) {
  const int chosen = index.value_or(tabs_->currentIndex());
  if (chosen < 0) return;
  // The groups are read again because this mostly runs from a timer and they may have changed
  // since: index 3 is ignored if only three groups are left.
  const QList<Group> groups = context_.controller.readCurrentGroups();
  if (groups.isEmpty() || chosen >= groups.size()) return;
  context_.controller.setCurrentGroupName(groups.at(chosen).name);
}

// Decides whether the tabs fit and places the selector button if not. In a bar area 400 wide, 368
// are available, so tabs wanting 380 overflow: their width is capped at 352 and the right margin
// grows to 32. The test uses the normal margins in both states, so showing the button cannot flip
// the result back.
void ProxiesView::updateOverflow() {
  const int available = barArea_->width() - 2 * kBarPadding;
  const bool overflow = hasTabs_ && tabs_->sizeHint().width() > available;
  if (overflow != overflow_) {
    overflow_ = overflow;
    barArea_->layout()->setContentsMargins(kBarPadding, 0, kBarPadding * (overflow ? 2 : 1), 0);
  }
  tabs_->setMaximumWidth(qMax(0, barArea_->width() - kBarPadding * (overflow_ ? 3 : 2)));
  selector_->setVisible(overflow_);
  if (overflow_) {
    const int side = barArea_->height();
    // A square as high as the bar, 8 pixels from the right edge. At width 400 and height 40 it
    // starts at 352 while the tabs may reach 368, hence the raise() below.
    selector_->setGeometry(barArea_->width() - side - kBarPadding / 2, 0, side, side);
    selector_->raise();
  }
}

void ProxiesView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  QPointer<ProxiesView> self(this);
  // Deferred because updateOverflow reads the geometry of barArea_, which the nested layouts set.
  QTimer::singleShot(0, this, [self] {
    if (self) self->updateOverflow();
  });
}

// Null for a name without a grid.
ProxyGroupTabView* ProxiesView::tabView(const QString& groupName) const {
  return views_.value(groupName);
}

// Null while the stack is empty.
ProxyGroupTabView* ProxiesView::currentTabView() const {
  return qobject_cast<ProxyGroupTabView*>(stack_->currentWidget());
}

void ProxiesView::showGroupSelector() {
  QPointer<ProxiesView> self(this);
  // The sheet keeps the names as they were when it was opened; chooseGroup looks the chosen one up
  // again.
  const TabNames names = context_.container.read(proxiesTabControllerStateProvider);
  auto open = context_.overlay.showAdaptiveSheet(
      [self, names](SheetType type) -> QWidget* {
        auto* chips = new GroupSelectorSheet(names.a, names.b);
        // The sheet may outlive this view, so the choice is guarded by self while the sheet closes
        // either way.
        QObject::connect(chips, &GroupSelectorSheet::chosen, chips,
                         [self, chips](const QString& name) {
                           if (self) self->chooseGroup(name);
                           OverlayRoute::close(chips, name);
                         });
        return new AdaptiveSheetScaffold(type, chips, &AppMessages::proxyGroup);
      },
      this);
}

void ProxiesView::chooseGroup(const QString& name) {
  const int index = names_.indexOf(name);
  // The group may have gone while the sheet was open.
  if (index < 0) return;
  if (hasTabs_) {
    // With the handler muted, the slide is started here and the group is stored by name below,
    // rather than by index from a timer.
    rebuilding_ = true;
    tabs_->setCurrentIndex(index);
    showTab(index);
    rebuilding_ = false;
  }
  context_.controller.setCurrentGroupName(name);
}

void ProxiesView::showTab(int index) {
  QWidget* page = stack_->widget(index);
  // Must run before the stack moves, as its current index gives the direction: going from tab 1 to
  // 3 passes true, from 3 to 1 false. An index outside the stack yields no page and does nothing.
  if (page) slide_->show(page, true, index > stack_->currentIndex());
}
