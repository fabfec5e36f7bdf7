/*
 * Finds the followers in a widget tree and runs them against the current look. Both entry points
 * first collect the whole list and only then apply it, because a follower may add or remove
 * children while it runs. Followers created meanwhile are not in the list, but followLook has
 * already applied them.
 */
#include "controls/look_follower.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "controls/private/look_follower.h"

namespace {

// Parents before children, so that a follower reading its parent's look sees it applied.
void collectFollowers(const QWidget& widget, QList<QPointer<LookFollower>>& followers,
                      QList<QPointer<QWidget>>& widgets) {
  widgets.append(const_cast<QWidget*>(&widget));
  const QObjectList& children = widget.children();
  // A widget's followers and child widgets share one child list in any order, so a separate first
  // pass puts its own followers ahead of its descendants'.
  for (QObject* child : children)
    if (auto* follower = qobject_cast<LookFollower*>(child)) followers.append(follower);
  for (QObject* child : children)
    if (child->isWidgetType()) collectFollowers(*static_cast<QWidget*>(child), followers, widgets);
}

// A follower may rebuild part of its widget: what it removes is skipped.
void applyAll(const QList<QPointer<LookFollower>>& followers) {
  for (const QPointer<LookFollower>& follower : followers)
    if (follower) follower->apply();
}

}  // namespace

void refreshLook(QWidget& root) {
  QList<QPointer<LookFollower>> followers;
  QList<QPointer<QWidget>> widgets;
  collectFollowers(root, followers, widgets);
  applyAll(followers);
}

// Being a child of the widget, the follower cannot outlive the reference it keeps.
LookFollower::LookFollower(QWidget& widget, std::function<void(const Look&)> apply)
    : QObject(&widget), widget_(widget), apply_(std::move(apply)) {}

void LookFollower::apply() { apply_(lookOf(widget_)); }

void followLook(QWidget& widget, std::function<void(const Look&)> apply) {
  auto* follower = new LookFollower(widget, std::move(apply));
  follower->apply();
}

void broadcastLookChange() {
  QList<QPointer<LookFollower>> followers;
  QList<QPointer<QWidget>> widgets;
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows) collectFollowers(*window, followers, widgets);
  applyAll(followers);
  // Layout waits until the followers have run, so that it measures the new texts and fonts.
  for (const QPointer<QWidget>& widget : std::as_const(widgets)) {
    if (!widget) continue;
    if (auto* view = qobject_cast<QAbstractItemView*>(widget.data())) view->doItemsLayout();
    // Size hints of painted controls follow their texts and fonts.
    widget->updateGeometry();
    widget->update();
  }
}
