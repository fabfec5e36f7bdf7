#pragma once

#include <QList>
#include <QPointer>

#include "controls/overlay_route.h"

// Open routes in the order they opened; closed or destroyed ones no longer count.
class RouteStack {
 public:
  void push(OverlayRoute* route) { routes_.append(route); }
  void remove(OverlayRoute* route) { routes_.removeAll(route); }

  OverlayRoute* top() const {
    for (auto it = routes_.crbegin(); it != routes_.crend(); ++it)
      if (*it && !(*it)->isClosed()) return *it;
    return nullptr;
  }

  int count() const {
    int open = 0;
    for (const QPointer<OverlayRoute>& route : routes_)
      if (route && !route->isClosed()) ++open;
    return open;
  }

 private:
  QList<QPointer<OverlayRoute>> routes_;
};
