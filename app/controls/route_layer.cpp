/*
 * Keeps the routes over one widget on a stack and decides which of them are visible. add puts a
 * route on the stack, open starts it, and the route's closed signal takes it off again. After a
 * route opens, finishes entering or closes, showUncovered works out the visibility of the open
 * routes afresh.
 */
#include "controls/route_layer.h"

#include <QWidget>

#include "controls/overlay_route.h"

RouteLayer::RouteLayer(QWidget* area) : QObject(area), area_(area) {}

OverlayRoute* RouteLayer::add(RouteKind kind, QWidget* content, QObject* owner) {
  auto* route = new OverlayRoute(kind, content, area_);
  route->closeWhenDestroyed(owner);
  routes_.push(route);
  connect(route, &OverlayRoute::closed, this, [this, route] {
    routes_.remove(route);
    showUncovered();
  });
  return route;
}

void RouteLayer::open(OverlayRoute* route) {
  route->open();
  // What a page covers stays in sight under it until it is in place.
  connect(route, &OverlayRoute::entered, this, &RouteLayer::showUncovered);
  showUncovered();
  emit opened();
}

int RouteLayer::count(RouteKind kind) const {
  const QList<OverlayRoute*> open = routes_.openFromTop();
  return int(std::count_if(open.begin(), open.end(),
                           [kind](const OverlayRoute* route) { return route->kind() == kind; }));
}

OverlayRoute* RouteLayer::top(RouteKind kind) const {
  for (OverlayRoute* route : routes_.openFromTop())
    if (route->kind() == kind) return route;
  return nullptr;
}

void RouteLayer::closeAll() {
  for (OverlayRoute* route : routes_.openFromTop()) route->dismiss();
}

// The walk goes from the top down, and the first page that has finished entering hides what lies
// below it. With a dialog over two settled pages, the dialog and the upper page show and the lower
// page does not.
void RouteLayer::showUncovered() {
  bool covered = false;
  for (OverlayRoute* route : routes_.openFromTop()) {
    route->setVisible(!covered);
    if (route->kind() == RouteKind::page && !route->isEntering()) covered = true;
  }
}
