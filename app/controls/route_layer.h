#pragma once

#include <QObject>

#include "controls/private/route_stack.h"
#include "controls/route_kind.h"

class OverlayRoute;
class QWidget;

// The routes open over one widget (the window, or a page's area) in one stack, whatever their
// kind: the one opened last is on top, has the focus and gets the input; a page hides what it
// covers, once it is in place, until it closes. A layer that is not active takes no new routes (a
// page's area on the mobile layout), so they go to the layer around it.
class RouteLayer : public QObject {
  Q_OBJECT

 public:
  explicit RouteLayer(QWidget* area);

  QWidget* area() const { return area_; }
  bool isActive() const { return active_; }
  void setActive(bool active) { active_ = active; }

  // Makes a route of the kind around the content, on top of the layer (not yet open).
  OverlayRoute* add(RouteKind kind, QWidget* content, QObject* owner);
  // Opens a route made by add.
  void open(OverlayRoute* route);

  OverlayRoute* top() const { return routes_.top(); }
  int count() const { return routes_.count(); }
  // The open routes of one kind, and the topmost of them.
  int count(RouteKind kind) const;
  OverlayRoute* top(RouteKind kind) const;
  // Dismisses every open route, the top one first.
  void closeAll();

 signals:
  void opened();

 private:
  void showUncovered();

  QWidget* area_;
  bool active_ = true;
  RouteStack routes_;
};
