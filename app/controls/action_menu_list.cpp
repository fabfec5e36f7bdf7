/*
 * Builds a menu level as a column of buttons on the first side of a cross-fade, and puts the
 * sub-entries of a chosen entry on the second side. Those sub-entries are another list of the same
 * class, so depth and going back are worked out by recursion through the nested lists. A chosen
 * entry without sub-entries dismisses the enclosing overlay route and runs its callback.
 */
#include "controls/action_menu_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/overlay_route.h"
#include "controls/slide_cross_fade.h"

namespace {

constexpr int entryWidth = 200;
constexpr int disabledAlpha = 77;

}  // namespace

// The entries are built before `fade_` has a value, so buildEntries must not use it. The second
// side starts as an empty widget.
ActionMenuList::ActionMenuList(const QList<MenuAction>& actions, QWidget* parent)
    : QWidget(parent),
      fade_(new SlideCrossFade(buildEntries(actions), new QWidget, false, switchMs, this)) {
  setObjectName(QStringLiteral("actionMenuList"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(fade_);
}

QSize ActionMenuList::sizeHint() const { return fade_->sizeHint(); }

// Only direct children are searched: the list placed by buildSubView is the next level, and deeper
// ones belong to its own fade.
ActionMenuList* ActionMenuList::subList() const {
  return fade_->showsSecond()
             ? fade_->second()->findChild<ActionMenuList*>(QString(), Qt::FindDirectChildrenOnly)
             : nullptr;
}

// With a sub-list open inside a sub-list, the root gives 1 + (1 + 0) = 2.
int ActionMenuList::level() const {
  const ActionMenuList* sub = subList();
  return sub ? 1 + sub->level() : 0;
}

bool ActionMenuList::back() {
  ActionMenuList* sub = subList();
  if (!sub) return false;
  // The deeper list gets the first try; only when it has nothing to close does this one return to
  // its entries. From level 2, one call leaves level 1.
  if (!sub->back()) fade_->setShowsSecond(false);
  return true;
}

QWidget* ActionMenuList::buildEntries(const QList<MenuAction>& actions) {
  auto* list = new QWidget;
  auto* layout = new QVBoxLayout(list);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (qsizetype index = 0; index < actions.size(); ++index) {
    const MenuAction& action = actions.at(index);
    // An entry with neither a callback nor sub-entries is shown greyed out and cannot be clicked.
    const bool enabled = action.onPressed || !action.subActions.isEmpty();
    auto* entry = new QPushButton(action.icon, action.label, list);
    entry->setObjectName(QStringLiteral("menuEntry"));
    entry->setFlat(true);
    entry->setEnabled(enabled);
    entry->setMinimumWidth(entryWidth);
    bindStyleSheet(
        *entry, QStringLiteral("QPushButton { text-align: left; padding: 16px 64px 16px "
                               "16px; border: none; color: {%1/%2}; }")
                    .arg(action.destructive ? QStringLiteral("error") : QStringLiteral("onSurface"))
                    .arg(enabled ? 255 : disabledAlpha));
    entry->setIconSize(QSize(19, 19));
    // The action is captured by value, since the `actions` reference need not outlive the
    // construction.
    connect(entry, &QPushButton::clicked, this, [this, action] { choose(action); });
    layout->addWidget(entry);
    if (index + 1 < actions.size()) {
      auto* divider = new QFrame(list);
      divider->setFrameShape(QFrame::HLine);
      divider->setForegroundRole(QPalette::Midlight);
      divider->setFixedHeight(1);
      layout->addWidget(divider);
    }
  }
  return list;
}

QWidget* ActionMenuList::buildSubView(const MenuAction& action) {
  auto* sub = new QWidget;
  auto* layout = new QVBoxLayout(sub);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* heading = new QHBoxLayout;
  heading->setContentsMargins(8, 6, 0, 2);
  heading->setSpacing(4);
  auto* backButton = new QToolButton(sub);
  backButton->setObjectName(QStringLiteral("menuBack"));
  bindAccessibleName(*backButton, &AppMessages::back);
  backButton->setAutoRaise(true);
  bindIcon(*backButton, MaterialIcon::arrowBack, &ColorScheme::onSurfaceVariant, 18);
  connect(backButton, &QToolButton::clicked, this, [this] { fade_->setShowsSecond(false); });
  heading->addWidget(backButton);
  auto* title = new QLabel(action.label, sub);
  title->setObjectName(QStringLiteral("menuSubTitle"));
  heading->addWidget(title, 1);
  layout->addLayout(heading);
  // The list must stay a direct child of `sub`, or subList() would not find it.
  layout->addWidget(new ActionMenuList(action.subActions, sub));
  return sub;
}

void ActionMenuList::choose(const MenuAction& action) {
  if (action.subActions.isEmpty()) {
    // The callback is copied before the dismissal, as `action` lives in the click handler of a
    // button that may go with the menu. Nothing of this object is used after that. An entry with
    // sub-entries never gets here, so its own callback is not run.
    const std::function<void()> run = action.onPressed;
    if (OverlayRoute* route = OverlayRoute::enclosing(this)) route->dismiss();
    if (run) run();
    return;
  }
  // The sub view is built anew on each choice, so it opens at its own top level.
  fade_->setSecond(buildSubView(action));
  fade_->setShowsSecond(true);
}
