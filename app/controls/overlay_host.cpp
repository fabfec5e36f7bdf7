#include "controls/overlay_host.h"

#include <QGraphicsBlurEffect>
#include <QShortcut>
#include <QWidget>

#include "controls/message_bar.h"
#include "controls/message_queue.h"
#include "controls/overlay_placement.h"
#include "model/layout_providers.h"
#include "state/provider_container.h"

namespace {

// Sigma 5 of the background blur; Qt's radius is about twice the sigma.
constexpr qreal blurRadius = 10.0;
constexpr int adaptiveSheetWidth = 360;

}  // namespace

OverlayHost::OverlayHost(QWidget* window, ProviderContainer& container, QWidget* backdrop)
    : QObject(window),
      window_(window),
      container_(container),
      backdrop_(backdrop),
      messages_(new MessageQueue(std::chrono::seconds(3), this)),
      messageBar_(new MessageBar(*messages_, window)) {
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Back)}) {
    auto* shortcut = new QShortcut(key, window);
    connect(shortcut, &QShortcut::activated, this, [this] {
      if (!back()) emit backUnclaimed();
    });
  }
}

OverlayHost::~OverlayHost() = default;

QCoro::Task<std::optional<QVariant>> OverlayHost::openDialog(QWidget* dialog, QObject* owner,
                                                             DialogOptions options) {
  OverlayRoute* route = open(RouteKind::dialog, dialog, owner, options.blurBackground);
  route->setBarrierDismissible(options.barrierDismissible);
  return route->result();
}

QCoro::Task<std::optional<QVariant>> OverlayHost::showAdaptiveSheet(const SheetBuilder& builder,
                                                                    QObject* owner,
                                                                    SheetOptions options) {
  if (!container_.read(isMobileViewProvider))
    return showSideSheet(builder(SheetType::sideSheet), owner, adaptiveSheetWidth, true);
  OverlayRoute* route = open(RouteKind::bottomSheet, builder(SheetType::bottomSheet), owner, false);
  const bool scrollControlled = options.scrollControlled;
  route->setPlacer([scrollControlled](QSize area, const QWidget& content) {
    const int height = content.hasHeightForWidth() ? content.heightForWidth(area.width())
                                                   : content.sizeHint().height();
    return OverlayPlacement::bottomSheet(area, height, scrollControlled);
  });
  return route->result();
}

QCoro::Task<std::optional<QVariant>> OverlayHost::showSideSheet(QWidget* content, QObject* owner,
                                                                int maxWidth, bool blurBackground) {
  OverlayRoute* route = open(RouteKind::sideSheet, content, owner, blurBackground);
  route->setPlacer([maxWidth](QSize area, const QWidget& sheet) {
    return OverlayPlacement::sideSheet(area, sheet.sizeHint().expandedTo(QSize(maxWidth, 0)),
                                       maxWidth);
  });
  return route->result();
}

QCoro::Task<std::optional<QVariant>> OverlayHost::showPopup(QWidget* panel, QObject* owner,
                                                            OverlayRoute::Placer placer) {
  OverlayRoute* route = open(RouteKind::popup, panel, owner, false);
  route->setPlacer(std::move(placer));
  return route->result();
}

void OverlayHost::showMessage(const QString& text, QObject* owner,
                              std::optional<MessageAction> action) {
  messages_->enqueue(text, std::move(action), owner);
}

bool OverlayHost::back() {
  OverlayRoute* route = topRoute();
  if (!route) return false;
  QCoro::Task<bool> request = route->requestBack();
  Q_UNUSED(request);
  return true;
}

OverlayRoute* OverlayHost::open(RouteKind kind, QWidget* content, QObject* owner, bool blur) {
  auto* route = new OverlayRoute(kind, content, window_);
  route->closeWhenDestroyed(owner);
  routes_.push(route);
  if (blur) setBlurred(true);
  connect(route, &OverlayRoute::closed, this, [this, route, blur] {
    routes_.remove(route);
    if (blur) setBlurred(false);
  });
  route->open();
  messageBar_->raise();
  return route;
}

void OverlayHost::setBlurred(bool on) {
  blurs_ += on ? 1 : -1;
  if (!backdrop_) return;
  if (blurs_ > 0 && !backdrop_->graphicsEffect()) {
    auto* effect = new QGraphicsBlurEffect(backdrop_);
    effect->setBlurRadius(blurRadius);
    backdrop_->setGraphicsEffect(effect);
  } else if (blurs_ == 0) {
    backdrop_->setGraphicsEffect(nullptr);
  }
}
