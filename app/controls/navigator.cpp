#include "controls/navigator.h"

#include <QWidget>

#include "controls/overlay_route.h"
#include "model/layout_providers.h"
#include "state/provider_container.h"

namespace {

constexpr int defaultSidePageWidth = 360;

}  // namespace

Navigator::Navigator(QWidget* area, OverlayHost& overlays)
    : QObject(area), area_(area), overlays_(overlays), backBlock_(overlays.container()) {
  connect(&overlays_, &OverlayHost::backUnclaimed, this, &Navigator::back);
}

QCoro::Task<std::optional<QVariant>> Navigator::pushPage(QWidget* page, QObject* owner) {
  auto* route = new OverlayRoute(RouteKind::page, page, area_);
  route->closeWhenDestroyed(owner);
  if (OverlayRoute* below = topRoute()) below->hide();
  pages_.push(route);
  connect(route, &OverlayRoute::closed, this, [this, route] {
    pages_.remove(route);
    showTop();
  });
  route->open();
  return route->result();
}

void Navigator::pop(std::optional<QVariant> value) {
  OverlayRoute* route = topRoute();
  if (!route) return;
  if (value)
    route->closeWith(std::move(*value));
  else
    route->dismiss();
}

void Navigator::back() {
  if (overlays_.back()) return;
  if (OverlayRoute* route = topRoute()) {
    QCoro::Task<bool> request = route->requestBack();
    Q_UNUSED(request);
    return;
  }
  emit backAtRoute();
}

QCoro::Task<std::optional<QVariant>> Navigator::showSidePage(const SidePageOptions& options,
                                                             const SheetBuilder& builder,
                                                             QObject* owner) {
  if (options.forcePage || overlays_.container().read(isMobileViewProvider))
    return pushPage(builder(SheetType::page), owner);
  return overlays_.showSideSheet(builder(SheetType::sideSheet), owner,
                                 options.maxWidth.value_or(defaultSidePageWidth),
                                 options.blurBackground);
}

QWidget* Navigator::topPage() const {
  OverlayRoute* route = topRoute();
  return route ? route->content() : nullptr;
}

void Navigator::showTop() {
  if (OverlayRoute* route = topRoute()) route->show();
}
