#pragma once

#include <QList>
#include <QPointer>

#include "controls/overlay_route.h"

// Open routes in the order they opened; closed or destroyed ones no longer count.
class RouteStack {
 public:
  void push(OverlayRoute* route) { routes_.append(route); }
  void remove(OverlayRoute* route) { routes_.removeAll(route); }

  // The open routes, the last opened first.
  QList<OverlayRoute*> openFromTop() const {
    QList<OverlayRoute*> open;
    for (auto it = routes_.crbegin(); it != routes_.crend(); ++it)
      if (*it && !(*it)->isClosed()) open.append(*it);
    return open;
  }

  OverlayRoute* top() const {
    const QList<OverlayRoute*> open = openFromTop();
    return open.isEmpty() ? nullptr : open.first();
  }

  int count() const { return int(openFromTop().size()); }

 private:
  QList<QPointer<OverlayRoute>> routes_;
};
