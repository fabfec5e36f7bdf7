/*
 * Builds the home shell's side column, bottom bar and page stack, and keeps all three in step with
 * the provider container. A click only writes currentPageLabelProvider; the listener on it calls
 * goToPage, which makes the page at its first showing, moves the stack and checks the matching
 * buttons. A change of navigationStateProvider runs rebuildNavigation, which replaces the buttons,
 * applies the view mode and shows the current page again. The position of an item in items_ is
 * also its position in both button groups, so the three are filled together and in the same order.
 */
#include "shell/home_page.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/clear_layout.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/navigation_icon.h"
#include "controls/navigator.h"
#include "controls/stack_slide.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "shell/home_pages.h"
#include "state/provider_container.h"

namespace {

// The message key is the name of the label's enum member, except that a profile item with a
// description uses that description as its key.
QString labelText(const NavigationItem& item) {
  const QString key = item.label == PageLabel::profile && item.description
                          ? *item.description
                          : QString::fromLatin1(enumMemberName(item.label).data());
  return lookupMessage(key, key);
}

// The side column's width, and the margin beside its widest label.
constexpr int kSideWidth = 88;
// Both are sizes before the text scale; fitSideWidth passes them through look.scaled.
constexpr int kLabelMargin = 12;

}  // namespace

// Members are initialised in the order the class declares them: bottom_ must come before bar_, and
// stack_ before slide_ and sync_, which take it as an argument.
HomePage::HomePage(ProviderContainer& container, const HomePages& pages, HomeSync::Services sync,
                   OverlayHost& overlays, QWidget* parent)
    : QWidget(parent),
      container_(container),
      registry_(pages),
      overlays_(overlays),
      side_(new QWidget(this)),
      rail_(new QVBoxLayout),
      bottom_(new QWidget(this)),
      bar_(new QHBoxLayout(bottom_)),
      stack_(new QStackedWidget(this)),
      slide_(new StackSlide(stack_)),
      railGroup_(new QButtonGroup(this)),
      barGroup_(new QButtonGroup(this)),
      sync_(new HomeSync(std::move(sync), *stack_)) {
  setObjectName(QStringLiteral("homePage"));
  side_->setObjectName(QStringLiteral("sideNavigation"));
  bottom_->setObjectName(QStringLiteral("bottomNavigation"));
  side_->setBackgroundRole(QPalette::AlternateBase);
  side_->setAutoFillBackground(true);
  auto* column = new QVBoxLayout(side_);
  column->setContentsMargins(0, 32, 0, 16);
  auto* icon = new QLabel(side_);
  icon->setObjectName(QStringLiteral("sideBarHeader"));
  icon->setPixmap(QIcon(QStringLiteral(":/shell/icon_white.svg")).pixmap(26, 26));
  icon->setAlignment(Qt::AlignCenter);
  // The 26 px mark in a 34 px label leaves 4 px of the tile visible on each side.
  icon->setFixedSize(34, 34);
  // The white mark on a tile of the scheme's primary colour.
  icon->setStyleSheet(
      QStringLiteral("#sideBarHeader { background: palette(highlight); border-radius: 8px; }"));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  column->addSpacing(12);
  // This stretch and the equal one after the rail share the spare height, which centres the rail
  // between the header and the settings button.
  column->addStretch(1);
  column->addLayout(rail_);
  column->addStretch(1);
  auto* settings = new QToolButton(side_);
  settings->setObjectName(QStringLiteral("settingsEntry"));
  bindToolTip(*settings, &AppMessages::settings);
  bindIcon(*settings, MaterialIcon::settings, &ColorScheme::onSurface);
  settings->setIconSize(QSize(24, 24));
  settings->setAutoRaise(true);
  connect(settings, &QToolButton::clicked, this, &HomePage::settingsRequested);
  settings->setVisible(registry_.hasSettingsPage());
  column->addWidget(settings, 0, Qt::AlignHCenter);

  bottom_->setFixedHeight(65);
  bottom_->setBackgroundRole(QPalette::AlternateBase);
  bottom_->setAutoFillBackground(true);
  bar_->setContentsMargins(8, 4, 8, 4);

  auto* content = new QVBoxLayout;
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(0);
  content->addWidget(stack_, 1);
  content->addWidget(bottom_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(side_);
  layout->addLayout(content, 1);

  // Read before the first rebuildNavigation, because that ends by showing shown_ and so builds the
  // first page.
  shown_ = container_.read(currentPageLabelProvider);
  subscriptions_.push_back(container_.listen(
      navigationStateProvider,
      [this](const NavigationState&, const NavigationState&) { rebuildNavigation(); }));
  subscriptions_.push_back(container_.listen(
      currentPageLabelProvider, [this](PageLabel, PageLabel next) { goToPage(next); }));
  rebuildNavigation();
  // Every rail label shows whole, in every language and at every text scale.
  followLook(*side_, [this](const Look& look) { fitSideWidth(look); });
}

// The members, subscriptions_ among them, are destroyed before the QWidget base deletes the child
// widgets.
HomePage::~HomePage() = default;

// Widens the column beyond its normal width only when a label needs it. Labels are measured in
// bold. At scale 1 a widest label of 50 px needs 50 + 24 = 74, so the column stays at 88; one of
// 70 px needs 94 and gets it. Without items the normal width remains.
void HomePage::fitSideWidth(const Look& look) {
  const QFontMetrics metrics(look.font(1.0, QFont::Bold));
  int widest = 0;
  for (const NavigationItem& item : items_)
    widest = qMax(widest, metrics.horizontalAdvance(labelText(item)));
  side_->setFixedWidth(qMax(look.scaled(kSideWidth), widest + 2 * look.scaled(kLabelMargin)));
}

// Makes one button for the rail or the bar. It has no parent yet: the layout it is added to gives
// it one.
QToolButton* HomePage::destination(const NavigationItem& item, bool rail) {
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("nav_") +
                        QString::fromLatin1(enumMemberName(item.label).data()));
  // The button's text and icon are set only here. The item is captured by value because the caller
  // passes an element of items_, which the next rebuild clears.
  followLook(*button, [button, item](const Look& look) {
    button->setText(labelText(item));
    button->setIcon(
        MaterialIcon::icon(navigationIcon(item.label), look.color(&ColorScheme::onSurface)));
  });
  button->setIconSize(rail ? QSize(24, 24) : QSize(20, 20));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setChecked(item.label == shown_);
  button->setSizePolicy(rail ? QSizePolicy::Preferred : QSizePolicy::Expanding,
                        QSizePolicy::Preferred);
  const PageLabel label = item.label;
  // Qt emits clicked for a click but not for setChecked, so the checks made in goToPage do not
  // write the provider again.
  connect(button, &QToolButton::clicked, this,
          [this, label] { container_.notifier(currentPageLabelProvider).setState(label); });
  return button;
}

// Items without a page in the registry are dropped first, so that no button leads nowhere. Pages
// already built stay in pages_ even when their item goes, and are used again if it returns.
void HomePage::rebuildNavigation() {
  const NavigationState state = container_.read(navigationStateProvider);
  items_.clear();
  for (const NavigationItem& item : state.navigationItems)
    if (registry_.hasPage(item.label)) items_.append(item);
  viewMode_ = state.viewMode;
  // The groups are emptied before the new buttons come in, since goToPage finds a button by its
  // position in buttons(). That call returns a copy of the list, so removing inside the loop does
  // not disturb it.
  for (QAbstractButton* button : railGroup_->buttons()) railGroup_->removeButton(button);
  for (QAbstractButton* button : barGroup_->buttons()) barGroup_->removeButton(button);
  clearLayout(*rail_);
  clearLayout(*bar_);
  for (const NavigationItem& item : items_) {
    QToolButton* inRail = destination(item, true);
    rail_->addWidget(inRail, 0, Qt::AlignHCenter);
    railGroup_->addButton(inRail);
    QToolButton* inBar = destination(item, false);
    bar_->addWidget(inBar);
    barGroup_->addButton(inBar);
  }
  fitSideWidth(lookOf(*side_));
  // A minimum width of 0 leaves the stack to the pages' own minimum size hint, while 1 overrides
  // that hint.
  const bool mobile = viewMode_ == ViewMode::mobile;
  side_->setVisible(!mobile);
  bottom_->setVisible(mobile);
  // Beside the rail the pages' minimum would hold the window wider than the narrow layout needs,
  // so the window could not be narrowed to where that layout takes over.
  stack_->setMinimumWidth(mobile ? 0 : 1);
  for (Navigator* navigator : std::as_const(navigators_)) navigator->setActive(!mobile);
  // Runs even though the page has not changed: it checks the button again and creates the page if
  // it is missing. If the shown label has lost its item, goToPage returns at once and the stack
  // keeps its page.
  goToPage(shown_, true);
}

// There is no early return for the page already shown, because rebuildNavigation relies on the
// whole path being run.
void HomePage::goToPage(PageLabel label, bool ignoreAnimation) {
  const auto indexOf = [this](PageLabel wanted) {
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [&](const NavigationItem& item) { return item.label == wanted; });
    return it == items_.end() ? -1 : int(it - items_.begin());
  };
  const int index = indexOf(label);
  if (index < 0) return;
  // Must be looked up before shown_ changes. It is -1 when the old page has no item any more, and
  // then any new page counts as lying further on.
  const int from = indexOf(shown_);
  shown_ = label;
  QWidget* page = pages_.value(label);
  if (!page) {
    // The page's area, in which its own navigator stacks what the page opens.
    auto* area = new QWidget(stack_);
    area->setObjectName(QStringLiteral("pageArea"));
    auto* fill = new QVBoxLayout(area);
    fill->setContentsMargins(0, 0, 0, 0);
    page = registry_.makePage(label, area);
    if (!page) {
      delete area;
      return;
    }
    fill->addWidget(page);
    auto* navigator = new Navigator(area, overlays_);
    navigator->setActive(viewMode_ != ViewMode::mobile);
    pages_.insert(label, page);
    navigators_.insert(label, navigator);
    stack_->addWidget(area);
  }
  const bool animate = !ignoreAnimation && viewMode_ == ViewMode::mobile &&
                       container_.read(appSettingProvider).isAnimateToPage;
  // The stack holds the area, not the page, hence the parent. Going from item 2 to item 0 gives 0
  // > 2, false, so the direction is backwards; from 0 to 2 it is true.
  slide_->show(page->parentWidget(), animate, index > from);
  // value() gives null for a position outside the list. The groups are exclusive by default, so
  // checking one button unchecks the one before.
  if (QAbstractButton* button = railGroup_->buttons().value(index)) button->setChecked(true);
  if (QAbstractButton* button = barGroup_->buttons().value(index)) button->setChecked(true);
}

// Publishes the width taken beside the stack on the wide layouts: a view of 1000 with a stack of
// 912 gives 88. Qt has already laid out the children when this runs, so the stack's width is the
// new one. A negative difference, where the stored view width is smaller than the stack, is not
// published, and on the mobile layout the last value stays.
void HomePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (viewMode_ != ViewMode::mobile) {
    const double side = container_.read(viewSizeProvider).width - stack_->width();
    if (side >= 0) container_.notifier(sideWidthProvider).setState(side);
  }
}
