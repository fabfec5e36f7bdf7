/*
 * Opens, closes and counts the routes of one RouteLayer, which is either the window's layer or one
 * created for a page's area. Opening and popToFirst() first look up the layer nearest to the given
 * owner, so they may act on another navigator's layer, while pop(), depth() and topPage() stay
 * with this one's. Callers get a task that yields what the route was closed with.
 */
#include "controls/navigator.h"

#include <QWidget>

#include "controls/overlay_route.h"
#include "controls/route_layer.h"
#include "model/layout_providers.h"
#include "state/provider_container.h"

namespace {

constexpr int defaultSidePageWidth = 360;

}  // namespace

Navigator::Navigator(OverlayHost& overlays)
    : QObject(overlays.window()),
      overlays_(overlays),
      layer_(overlays.layer()),
      backBlock_(overlays.container()) {
  // Only the window's navigator listens here, so an unclaimed back key is reported once and not by
  // the page navigators too.
  connect(&overlays_, &OverlayHost::backUnclaimed, this, &Navigator::backAtRoute);
}

Navigator::Navigator(QWidget* area, OverlayHost& overlays)
    : QObject(area),
      overlays_(overlays),
      layer_(*new RouteLayer(area)),
      backBlock_(overlays.container()) {
  // Registers the new layer with the host, whose owner lookup and back handling search the
  // registered page layers.
  overlays.addLayer(&layer_);
}

void Navigator::setActive(bool active) { layer_.setActive(active); }

QCoro::Task<std::optional<QVariant>> Navigator::pushPage(QWidget* page, QObject* owner,
                                                         QWidget* origin) {
  if (!page) return OverlayHost::noRoute();
  RouteLayer& layer = layerFor(owner);
  // The route is tied to the page or route around the owner, not to the small widget that asked
  // for it.
  OverlayRoute* route = layer.add(RouteKind::page, page, overlays_.holderOf(owner));
  route->growFrom(origin);
  layer.open(route);
  return route->result();
}

void Navigator::pop(std::optional<QVariant> value) {
  OverlayRoute* route = layer_.top();
  if (!route) return;
  if (value)
    route->closeWith(std::move(*value));
  else
    route->dismiss();
}

void Navigator::back() {
  // The host picks the route across all shown layers, so this can close one that is not in layer_.
  if (!overlays_.back()) emit backAtRoute();
}

void Navigator::popToFirst(const QObject* inside) { layerFor(inside).closeAll(); }

QCoro::Task<std::optional<QVariant>> Navigator::showSidePage(const SidePageOptions& options,
                                                             const SheetBuilder& builder,
                                                             QObject* owner) {
  if (!builder) return OverlayHost::noRoute();
  // The layout is read once, at the call, and decides which sheet type the builder is asked for.
  if (options.forcePage || overlays_.container().read(isMobileViewProvider))
    return pushPage(builder(SheetType::page), owner);
  return overlays_.showSideSheet(builder(SheetType::sideSheet), owner,
                                 options.maxWidth.value_or(defaultSidePageWidth),
                                 options.blurBackground);
}

int Navigator::depth() const { return layer_.count(RouteKind::page); }

QWidget* Navigator::topPage() const {
  OverlayRoute* route = layer_.top(RouteKind::page);
  return route ? route->content() : nullptr;
}

RouteLayer& Navigator::layerFor(const QObject* owner) const {
  return owner ? overlays_.layerFor(owner) : layer_;
}
