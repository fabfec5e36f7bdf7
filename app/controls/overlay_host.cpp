/*
 * Opens dialogs, sheets and popups as routes over a window and shows messages in two bars, each
 * with its own queue. Dialogs and popups go to the window's layer, sheets to the active page layer
 * nearest to their owner. Each opening method adds a route to a layer, sets it up and returns the
 * task of its result, or an empty result when there is no content. Back requests go to the
 * window's layer first, then to the visible page layers.
 */
#include "controls/overlay_host.h"

#include <QShortcut>
#include <QWidget>

#include "controls/backdrop_blur.h"
#include "controls/draggable_sheet.h"
#include "controls/message_bar.h"
#include "controls/message_queue.h"
#include "controls/overlay_placement.h"
#include "controls/page_message_bar.h"
#include "controls/route_layer.h"
#include "l10n/message_catalogue.h"
#include "model/layout_providers.h"
#include "state/provider_container.h"

namespace {

constexpr int adaptiveSheetWidth = 360;

}  // namespace

// Walks outward from the widget and looks only at direct children, so the nearest enclosing host
// wins and one nested in a sibling is not picked up.
OverlayHost* OverlayHost::of(const QWidget* widget) {
  for (const QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget())
    if (auto* host = ancestor->findChild<OverlayHost*>(QString(), Qt::FindDirectChildrenOnly))
      return host;
  return nullptr;
}

OverlayHost::OverlayHost(QWidget* window, ProviderContainer& container)
    : QObject(window),
      window_(window),
      container_(container),
      layer_(new RouteLayer(window)),
      messages_(new MessageQueue(std::chrono::seconds(3), this)),
      messageBar_(new MessageBar(*messages_, container, window)),
      pageMessages_(new MessageQueue(std::chrono::seconds(4), this)),
      pageMessageBar_(new PageMessageBar(
          *pageMessages_, [this](const QWidget* page) { return footOf(page); }, window)) {
  // A bar may be destroyed before this host; clearing the pointer keeps the destructor from
  // deleting it twice.
  connect(messageBar_, &QObject::destroyed, this, [this] { messageBar_ = nullptr; });
  connect(pageMessageBar_, &QObject::destroyed, this, [this] { pageMessageBar_ = nullptr; });
  // A newly opened route would cover the bars, so both are raised again. The connections run in
  // this order, which leaves the message bar above the page message bar.
  connect(layer_, &RouteLayer::opened, pageMessageBar_, &QWidget::raise);
  connect(layer_, &RouteLayer::opened, messageBar_, &QWidget::raise);
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Back)}) {
    auto* shortcut = new QShortcut(key, window);
    connect(shortcut, &QShortcut::activated, this, [this] {
      if (!back()) emit backUnclaimed();
    });
  }
}

OverlayHost::~OverlayHost() {
  // The bars refer to the queues, which are children of this object and are destroyed after this
  // body, so the bars must go first.
  delete pageMessageBar_;
  delete messageBar_;
}

// Finds the layer whose area encloses the owner most closely. An owner that is null, not a widget
// or outside the page areas gets the window's layer.
RouteLayer& OverlayHost::layerFor(const QObject* owner) const {
  for (auto* widget = qobject_cast<const QWidget*>(owner); widget;
       widget = widget->parentWidget()) {
    if (widget == window_) break;
    // An inactive layer is passed over and the walk goes on outward, so its routes land in an
    // outer layer.
    for (const QPointer<RouteLayer>& layer : pageLayers_)
      if (layer && layer->isActive() && layer->area() == widget) return *layer;
  }
  return *layer_;
}

// Finds what a new route should belong to: the enclosing route or the page lying directly in a
// layer's area, whichever comes first on the way out. If neither is found, the owner itself is
// returned.
QObject* OverlayHost::holderOf(QObject* owner) const {
  for (auto* widget = qobject_cast<QWidget*>(owner); widget && widget != window_;
       widget = widget->parentWidget()) {
    if (qobject_cast<OverlayRoute*>(widget)) return widget;
    for (const QPointer<RouteLayer>& layer : pageLayers_)
      if (layer && layer->area() == widget->parentWidget()) return widget;
  }
  return owner;
}

void OverlayHost::addLayer(RouteLayer* layer) {
  // Layers that have been destroyed left null pointers behind. The order of the rest is kept,
  // since topRoute() and footOf() search from the latest added.
  pageLayers_.removeAll(nullptr);
  pageLayers_.append(layer);
}

QImage OverlayHost::pictureBelowDialogs() const { return BackdropBlur::pictureOf(*layer_->area()); }

QCoro::Task<std::optional<QVariant>> OverlayHost::openDialog(QWidget* dialog, QObject* owner,
                                                             DialogOptions options) {
  if (!dialog) return noRoute();
  // Uses the window's layer whatever the owner, so a dialog opened from inside a page area covers
  // the whole window.
  OverlayRoute* route = layer_->add(RouteKind::dialog, dialog, owner);
  route->setBlurredBackdrop(options.blurBackground);
  route->setBarrierDismissible(options.barrierDismissible);
  route->setMandatory(options.mandatory);
  if (options.motion) route->setMotion(*options.motion);
  route->setKeepsTop(options.keepsTop);
  route->setPictureBelow(std::move(options.pictureBelow));
  layer_->open(route);
  return route->result();
}

QCoro::Task<std::optional<QVariant>> OverlayHost::showAdaptiveSheet(const SheetBuilder& builder,
                                                                    QObject* owner,
                                                                    SheetOptions options) {
  if (!builder) return noRoute();
  // The choice is made once, at the call; a sheet already open does not change kind here when the
  // layout does.
  if (!container_.read(isMobileViewProvider))
    return showSideSheet(builder(SheetType::sideSheet), owner, adaptiveSheetWidth, true);
  QWidget* content = builder(SheetType::bottomSheet);
  if (!content) return noRoute();
  OverlayRoute* route = open(layerFor(owner), RouteKind::bottomSheet, content, owner, false);
  const bool scrollControlled = options.scrollControlled;
  route->setPlacer([scrollControlled](QSize area, const QWidget& sheet) {
    // A sheet whose height depends on its width is measured at the full width of the area, because
    // its plain size hint may assume another width.
    const int height =
        sheet.hasHeightForWidth() ? sheet.heightForWidth(area.width()) : sheet.sizeHint().height();
    return OverlayPlacement::bottomSheet(area, height, scrollControlled);
  });
  return route->result();
}

QCoro::Task<std::optional<QVariant>> OverlayHost::showSideSheet(QWidget* content, QObject* owner,
                                                                int maxWidth, bool blurBackground) {
  if (!content) return noRoute();
  OverlayRoute* route = open(layerFor(owner), RouteKind::sideSheet, content, owner, blurBackground);
  route->setPlacer([maxWidth](QSize area, const QWidget& sheet) {
    // The wanted width is at least maxWidth: a hint of 200 by 500 with a maximum of 360 becomes
    // 360 by 500. The limit is passed along as well, for hints that are wider.
    return OverlayPlacement::sideSheet(area, sheet.sizeHint().expandedTo(QSize(maxWidth, 0)),
                                       maxWidth);
  });
  return route->result();
}

QCoro::Task<std::optional<QVariant>> OverlayHost::showDraggableSheet(DraggableSheet* sheet,
                                                                     QObject* owner) {
  if (!sheet) return noRoute();
  OverlayRoute* route = open(layerFor(owner), RouteKind::bottomSheet, sheet, owner, false);
  route->setTopCornerRadius(DraggableSheet::cornerRadius);
  route->setPlacer([](QSize area, const QWidget& content) {
    const auto* draggable = qobject_cast<const DraggableSheet*>(&content);
    // The fraction is read on each placement, so the height follows the sheet's current extent. At
    // 0.5, an area 801 high gives 400, as the cast drops the remainder.
    const double fraction = draggable ? draggable->extent().fraction() : 1.0;
    return OverlayPlacement::bottomSheet(area, int(area.height() * fraction), true);
  });
  return route->result();
}

QCoro::Task<std::optional<QVariant>> OverlayHost::showPopup(QWidget* panel, QObject* owner,
                                                            OverlayRoute::Placer placer) {
  if (!panel) return noRoute();
  OverlayRoute* route = open(*layer_, RouteKind::popup, panel, owner, false);
  route->setPlacer(std::move(placer));
  return route->result();
}

void OverlayHost::showMessage(const QString& text, QObject* owner,
                              std::optional<MessageAction> action) {
  messages_->enqueue(text, std::move(action), owner);
}

void OverlayHost::showPageMessage(const QWidget* page, CommonMessage message) {
  message.page = page;
  // This overload keeps the message's own duration, so the queue's 4 seconds do not apply. With no
  // owner, the message is not dropped when its page is destroyed.
  pageMessages_->enqueue(std::move(message), nullptr);
}

// Chooses the widget at whose foot a page's message bar belongs, by walking outward from the page
// to the nearest route content or layer area.
QWidget* OverlayHost::footOf(const QWidget* page) const {
  if (!page || !page->isVisible()) {
    // No page, or one gone from sight: the home page area on show.
    for (auto layer = pageLayers_.crbegin(); layer != pageLayers_.crend(); ++layer)
      if (*layer && (*layer)->area()->isVisible()) return (*layer)->area();
    return window_;
  }
  for (const QWidget* at = page; at && at != window_; at = at->parentWidget()) {
    const auto* route = qobject_cast<const OverlayRoute*>(at->parentWidget());
    // A dialog or popup lies over the page below it: its bars go to the window's foot.
    if (route && route->content() == at && route->kind() != RouteKind::dialog &&
        route->kind() != RouteKind::popup)
      return const_cast<QWidget*>(at);
    for (const QPointer<RouteLayer>& layer : pageLayers_)
      if (layer && layer->area() == at) return const_cast<QWidget*>(at);
  }
  return window_;
}

QString OverlayHost::showMessageUntilDismissed(const QString& text) {
  // The action has a label but no function: runAction() dismisses the message and then finds
  // nothing to run. The label is fetched now and stays as it is if the language changes.
  return messages_->enqueueUntilDismissed(text, MessageAction{appMessages().dismiss(), {}});
}

void OverlayHost::dismissMessage(const QString& id) { messages_->dismiss(id); }

// A route in the window's layer comes before those in page areas; among visible areas the latest
// added is asked first.
OverlayRoute* OverlayHost::topRoute() const {
  if (OverlayRoute* top = layer_->top()) return top;
  const QList<RouteLayer*> shown = shownLayers();
  for (auto it = shown.crbegin(); it != shown.crend(); ++it)
    if (OverlayRoute* top = (*it)->top()) return top;
  return nullptr;
}

int OverlayHost::routeCount() const {
  const auto overlays = [](const RouteLayer& layer) {
    // Pages are left out: a layer with three routes, one of them a page, counts as two.
    return layer.count() - layer.count(RouteKind::page);
  };
  int count = overlays(*layer_);
  for (RouteLayer* layer : shownLayers()) count += overlays(*layer);
  return count;
}

bool OverlayHost::back() {
  OverlayRoute* route = topRoute();
  if (!route) return false;
  QCoro::Task<bool> request = route->requestBack();
  Q_UNUSED(request);
  // True means that a route was asked, not that it closed. The answer is not awaited, so a route
  // that refuses still uses up the back and backUnclaimed is not emitted.
  return true;
}

QCoro::Task<std::optional<QVariant>> OverlayHost::noRoute() {
  RouteResult none;
  // Completed before it is waited on, so callers get the same kind of task as from a real route,
  // with no value in it.
  none.complete(std::nullopt);
  return none.wait();
}

// Shared by sheets and popups. The callers check the content for null beforehand and set the
// placer on the route returned.
OverlayRoute* OverlayHost::open(RouteLayer& layer, RouteKind kind, QWidget* content, QObject* owner,
                                bool blur) {
  // A popup belongs to the widget it was opened from; a sheet to the page around it.
  OverlayRoute* route =
      layer.add(kind, content, kind == RouteKind::popup ? owner : holderOf(owner));
  route->setBlurredBackdrop(blur);
  layer.open(route);
  return route;
}

QList<RouteLayer*> OverlayHost::shownLayers() const {
  QList<RouteLayer*> shown;
  // Keeps the order in which the layers were added, which topRoute() relies on when it searches
  // from the back.
  for (const QPointer<RouteLayer>& layer : pageLayers_)
    if (layer && layer->area()->isVisible()) shown.append(layer);
  return shown;
}
