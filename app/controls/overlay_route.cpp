/*
 * Runs one overlay from its opening to its deletion: it places the content, paints what lies
 * behind it, animates it and delivers the result. open() pictures the layer while the route is
 * still hidden, shows the route and starts its motion. closeWith(), dismiss() and the owner's
 * destruction meet in finish(), which lets only the first of them through and completes the result
 * before the exit motion has run. settle() ends a motion in either direction: it restores plain
 * painting after an opening, and hides and deletes the route after a closing. Motion and origin
 * must be set before open().
 */
#include "controls/overlay_route.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <chrono>
#include <utility>

#include "controls/backdrop_blur.h"
#include "controls/container_transform_effect.h"
#include "controls/cubic_curve.h"
#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/overlay_placement.h"
#include "controls/pop_guard.h"
#include "controls/scale_fade_effect.h"
#include "controls/theme.h"
#include "controls/widget_animation.h"

namespace {

// Black at alpha 0x61 (opacity 0.38), behind dialogs and sheets.
constexpr int barrierAlpha = 0x61;
constexpr int dialogMinimumWidth = 280;
constexpr int sheetMaximumWidth = 360;
// The light shadow a bottom sheet casts upwards: layers of faint black above its top edge.
constexpr int sheetShadowDepth = 6;
constexpr int sheetShadowAlpha = 7;
constexpr std::chrono::milliseconds kBackdropSettle{40};
constexpr int sheetSpringBackMs = 200;

OverlayRoute::Placer defaultPlacer(RouteKind kind) {
  switch (kind) {
    case RouteKind::dialog:
      return [](QSize area, const QWidget& content) {
        // A dialog of a fixed width keeps it, so that it stays centred.
        QSize wanted = content.sizeHint()
                           .expandedTo(content.minimumSizeHint())
                           .expandedTo(content.minimumSize());
        // The content's maximum has the last word: a hint of 240 is raised to 280, but a dialog
        // limited to 200 stays at 200.
        wanted.setWidth(
            std::min(std::max(wanted.width(), dialogMinimumWidth), content.maximumWidth()));
        // Wrapped texts take the lines they need at the width the dialog gets.
        if (content.hasHeightForWidth()) {
          // The height is measured at the width left after the margins: 400 wanted in an area 300
          // wide gives 252, where wrapped text needs more lines than at 400.
          const int width = OverlayPlacement::dialog(area, wanted).width();
          wanted.setHeight(std::max(content.heightForWidth(width), content.minimumHeight()));
        }
        return OverlayPlacement::dialog(area, wanted);
      };
    case RouteKind::sideSheet:
      return [](QSize area, const QWidget& content) {
        return OverlayPlacement::sideSheet(area, content.sizeHint(), sheetMaximumWidth);
      };
    case RouteKind::bottomSheet:
      return [](QSize area, const QWidget& content) {
        const int height = content.hasHeightForWidth() ? content.heightForWidth(area.width())
                                                       : content.sizeHint().height();
        // False keeps the sheet to 9/16 of the layer's height; a sheet that may be higher needs
        // its own placer.
        return OverlayPlacement::bottomSheet(area, height, false);
      };
    case RouteKind::popup:
      return [](QSize area, const QWidget& content) {
        return OverlayPlacement::popup(area, content.sizeHint(), QPoint(area.width(), 0));
      };
    case RouteKind::page:
      break;
  }
  // A page fills its whole layer, whatever size its content hints at.
  return [](QSize area, const QWidget&) { return QRect(QPoint(), area); };
}

void focusFirstIn(QWidget* content) {
  const QList<QWidget*> children = content->findChildren<QWidget*>();
  // The search follows the order of the child objects, not the tab chain. Without a match the
  // content itself takes the focus, so that keys go to the route and not to what it covers.
  const auto it = std::find_if(children.begin(), children.end(), [content](QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(content) && w->isEnabled();
  });
  if (it != children.end())
    (*it)->setFocus(Qt::OtherFocusReason);
  else
    content->setFocus(Qt::OtherFocusReason);
}

QPainterPath topRoundedRect(const QRectF& area, qreal radius) {
  QPainterPath path;
  // The two shapes overlap, and winding fill keeps the overlap filled where the default odd-even
  // rule would leave a hole.
  path.setFillRule(Qt::WindingFill);
  path.addRoundedRect(area, radius, radius);
  // Squares the bottom corners: with radius 28 the plain rectangle starts 28 below the top. For an
  // area lower than the radius it shrinks to nothing instead of turning over.
  path.addRect(area.adjusted(0, std::min(radius, area.height()), 0, 0));
  return path.simplified();
}

}  // namespace

OverlayRoute::OverlayRoute(RouteKind kind, QWidget* content, QWidget* layer)
    : QWidget(layer),
      kind_(kind),
      content_(content),
      placer_(defaultPlacer(kind)),
      motion_(RouteMotion::of(kind)) {
  // Mouse events the route does not handle stop here instead of travelling up to the layer.
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  // A page covers its layer with its surface: nothing below needs painting.
  setAttribute(Qt::WA_OpaquePaintEvent, kind == RouteKind::page);
  if (kind != RouteKind::page) bindAccessibleName(*this, &AppMessages::dismiss);
  content->setParent(this);
  // The content's layout requests and the layer's resizes both arrive in eventFilter(), which
  // places the content again.
  content->installEventFilter(this);
  layer->installEventFilter(this);
  setGeometry(layer->rect());
  // The blurred picture follows a change of theme, text scale or language below it.
  followLook(*this, [this](const Look&) {
    if (blurred_ && !closed_ && !backdrop_.isNull()) scheduleBackdrop();
  });
  // Hidden explicitly, so that showing the layer does not bring the route up before open().
  hide();
}

// A route deleted together with its layer has not passed through finish(); completing here keeps
// whoever awaits the result from waiting on.
OverlayRoute::~OverlayRoute() { result_.complete(std::nullopt); }

void OverlayRoute::setPlacer(Placer placer) {
  placer_ = std::move(placer);
  place();
}

void OverlayRoute::setBlurredBackdrop(bool blurred) {
  blurred_ = blurred;
  setAttribute(Qt::WA_OpaquePaintEvent, blurred || kind_ == RouteKind::page);
  if (!blurred) backdrop_ = QPixmap();
}

void OverlayRoute::setTopCornerRadius(qreal radius) {
  topCornerRadius_ = radius;
  update();
}

// A null owner is accepted and ties the route to nothing. The connection ends with the route, so
// the owner may outlive it.
void OverlayRoute::closeWhenDestroyed(QObject* owner) {
  // Its owner going may take the widgets below with it: nothing of them is pictured or waited for.
  if (owner) connect(owner, &QObject::destroyed, this, [this] { finish(std::nullopt, false); });
}

void OverlayRoute::setMotion(RouteMotion motion) { motion_ = std::move(motion); }

// With no origin the motion stays as it was.
void OverlayRoute::growFrom(QWidget* origin) {
  origin_ = origin;
  if (origin) motion_ = RouteMotion::container();
}

void OverlayRoute::open() {
  // Must be read before focusFirstIn() moves the focus; finish() gives the focus back to this
  // widget.
  previousFocus_ = QApplication::focusWidget();
  place();
  // What lies below is pictured at rest: routes still moving there end first.
  for (QObject* child : parentWidget()->children()) {
    auto* other = qobject_cast<OverlayRoute*>(child);
    if (other && other != this) other->endMotion();
  }
  // Still hidden: the picture holds only what lies below.
  QImage below;
  // The preset picture is compared in logical pixels: 1600x1200 at a pixel ratio of 2 fits a layer
  // of 800x600. The exchange also releases the stored copy.
  if (blurred_ || motion_.moves())
    below = presetBelow_.deviceIndependentSize().toSize() == parentWidget()->size()
                ? std::exchange(presetBelow_, QImage())
                : BackdropBlur::pictureBelow(*this);
  if (blurred_) {
    backdropPending_ = false;
    // Moving in, the backdrop starts transparent over the still picture below: its blur can take
    // a frame or two on a worker instead of the UI thread.
    if (motion_.moves())
      blurOnWorker(below);
    else
      backdrop_ = BackdropBlur::blurred(below);
  }
  // The container transform starts from this picture of the origin; for a hidden origin it stays
  // null.
  if (origin_ && origin_->isVisible()) originPicture_ = origin_->grab();
  show();
  // Siblings stack in child order, so raising puts the latest route on top of its layer.
  raise();
  if (content_) {
    content_->show();
    // Shown and polished: the place a dialog that keeps its top holds from now on.
    if (keepsTop_) place();
    focusFirstIn(content_);
  }
  startMotion(true, below);
}

bool OverlayRoute::isEntering() const { return opening_ && animation_ && animation_->isRunning(); }

// A route that has not moved has no animation and goes straight from 1 to 0 when it closes.
qreal OverlayRoute::motionProgress() const {
  if (animation_) return animation_->progress();
  return closed_ ? 0.0 : 1.0;
}

void OverlayRoute::closeWith(QVariant value) { finish(std::move(value), true); }

void OverlayRoute::dismiss() {
  if (!mandatory_) finish(std::nullopt, true);
}

QCoro::Task<bool> OverlayRoute::requestBack() {
  // The guard may take its time, and the route can be deleted meanwhile; after the await members
  // are reached only once this pointer has been checked.
  const QPointer<OverlayRoute> self(this);
  // While one request waits for its guard, a second back key press returns false instead of asking
  // again.
  if (asking_ || closed_ || mandatory_) co_return false;
  asking_ = true;
  QCoro::Task<bool> asking = PopGuard::allowPop(this);
  const bool allowed = co_await std::move(asking);
  if (!self) co_return false;
  self->asking_ = false;
  // Something else may have closed the route during the wait. The answer is false then, since this
  // request did not close it.
  if (!allowed || self->closed_) co_return false;
  self->dismiss();
  co_return true;
}

OverlayRoute* OverlayRoute::enclosing(const QWidget* widget) {
  // The search starts at the widget itself, so a route finds itself; for nested routes the
  // innermost one is returned.
  for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget())
    if (auto* route = qobject_cast<OverlayRoute*>(w)) return route;
  return nullptr;
}

void OverlayRoute::close(const QWidget* inside, QVariant value) {
  if (OverlayRoute* route = enclosing(inside)) route->closeWith(std::move(value));
}

void OverlayRoute::back(const QWidget* inside) {
  if (OverlayRoute* route = enclosing(inside)) {
    // A QCoro task starts at once and runs on without its handle, so the answer can be dropped
    // here.
    QCoro::Task<bool> request = route->requestBack();
    Q_UNUSED(request);
  }
}

void OverlayRoute::place() {
  if (!content_ || !parentWidget()) return;
  setGeometry(parentWidget()->rect());
  QRect placed = placer_(size(), *content_);
  // The first placing while visible records the top; later ones at the same layer size reuse it.
  // In a layer 600 high with the top kept at 200, content growing to 450 moves up to 126, and
  // returns to 200 when it shrinks.
  if (keepsTop_ && isVisible()) {
    if (keptTop_ && keptTop_->first == size())
      placed.moveTop(
          std::min(keptTop_->second,
                   std::max(0, height() - OverlayPlacement::dialogMargin - placed.height())));
    else
      keptTop_ = std::pair(size(), placed.top());
  }
  // The drag is added last, so neither the placer nor the kept top ever sees it.
  content_->setGeometry(placed.translated(0, qRound(sheetOffset_)));
}

void OverlayRoute::setSheetOffset(qreal offset) {
  // A new drag takes over from a spring-back still running, which would otherwise keep overwriting
  // the offset.
  if (springBack_) springBack_->stop();
  // A sheet cannot be dragged above its place.
  sheetOffset_ = std::max<qreal>(0, offset);
  place();
  update();
}

void OverlayRoute::releaseSheet(bool closes) {
  if (closes) {
    QCoro::Task<> closing = closeOrSpringBack();
    Q_UNUSED(closing);
    return;
  }
  springBack();
}

QCoro::Task<> OverlayRoute::closeOrSpringBack() {
  const QPointer<OverlayRoute> self(this);
  QCoro::Task<bool> request = requestBack();
  const bool closed = co_await std::move(request);
  // A refusal covers a guard that said no, a mandatory route and a request already waiting. If the
  // route was closed in the meantime, springBack() does nothing.
  if (self && !closed) self->springBack();
}

void OverlayRoute::springBack() {
  if (closed_ || sheetOffset_ <= 0) return;
  if (!springBack_) {
    springBack_ = new WidgetAnimation(this, sheetSpringBackMs, curves::decelerate());
    connect(springBack_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      // Let go at 120, the sheet is at 90 when the value reaches 0.25.
      sheetOffset_ = springFrom_ * (1 - value.toReal());
      place();
      update();
    });
  }
  springBack_->stop();
  // Set before the run, because each tick computes the offset from it.
  springFrom_ = sheetOffset_;
  springBack_->run();
}

qreal OverlayRoute::sheetPresence() const {
  if (!content_ || sheetOffset_ <= 0 || content_->height() <= 0) return 1;
  // A sheet 400 high dragged down by 100 gives 0.75, which lowers the barrier's alpha from 97 to
  // 73.
  return std::clamp<qreal>(1 - sheetOffset_ / content_->height(), 0, 1);
}

bool OverlayRoute::eventFilter(QObject* watched, QEvent* event) {
  const bool layerResized = watched == parentWidget() && event->type() == QEvent::Resize;
  const bool contentChanged = watched == content_ && event->type() == QEvent::LayoutRequest;
  // The pictures of a motion fit the size it started at.
  if (layerResized) endMotion();
  // A closed route keeps its last place while it goes out.
  if ((layerResized || contentChanged) && !closed_) place();
  if (layerResized && blurred_ && !closed_) scheduleBackdrop();
  return QWidget::eventFilter(watched, event);
}

void OverlayRoute::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const RouteLook shown = look();
  // Painted from the bottom up: still picture, backdrop, barrier, surface. Qt draws the content
  // afterwards, as a child widget.
  if (!below_.isNull()) painter.drawPixmap(QPoint(), below_);
  if (blurred_) {
    painter.setOpacity(shown.backdrop);
    // While a worker blurs and the still picture is there, the null backdrop draws nothing and the
    // picture shows through. Otherwise a missing backdrop is replaced by the surface colour.
    if (backdrop_.isNull() && (!blurring_ || below_.isNull()))
      painter.fillRect(rect(), QColor::fromRgba(themeSchemeOf(*this).surface));
    else
      painter.drawPixmap(rect(), backdrop_);
    painter.setOpacity(1);
  }
  if (hasBarrier())
    painter.fillRect(rect(),
                     QColor(0, 0, 0, qRound(barrierAlpha * shown.backdrop * sheetPresence())));
  paintSurface(painter, shown);
}

void OverlayRoute::paintSurface(QPainter& painter, const RouteLook& shown) const {
  if (!content_) return;
  const QColor surface = QColor::fromRgba(themeSchemeOf(*this).surface);
  // The effect shifts only how the content is drawn, not its geometry; the same shift here keeps
  // the surface under it.
  const QRectF under = QRectF(content_->geometry()).translated(shown.shift);
  switch (kind_) {
    case RouteKind::page:
      // Growing out of a row, the page's box is drawn by its container transform.
      if (isMoving() && motion_.kind == RouteMotion::Kind::container) return;
      painter.setOpacity(shown.opacity);
      painter.fillRect(QRectF(rect()).translated(shown.shift), surface);
      painter.setOpacity(1);
      return;
    case RouteKind::sideSheet:
      painter.fillRect(under, surface);
      return;
    case RouteKind::bottomSheet: {
      painter.setRenderHint(QPainter::Antialiasing);
      const QPainterPath shape = topRoundedRect(under, topCornerRadius_);
      // Copies lifted by 6 down to 1 pixels overlap, so the shadow is strongest at the sheet's
      // edge and fades upwards. The surface then covers all but the part that sticks out.
      for (int lift = sheetShadowDepth; lift > 0; --lift)
        painter.fillPath(shape.translated(0, -lift), QColor(0, 0, 0, sheetShadowAlpha));
      painter.fillPath(shape, surface);
      return;
    }
    case RouteKind::dialog:
    case RouteKind::popup:
      // Dialog frames and popup panels draw their own cards.
      return;
  }
}

void OverlayRoute::mousePressEvent(QMouseEvent* event) {
  // Accepted even when the press closes nothing, so it does not act on what lies below.
  event->accept();
  if (kind_ == RouteKind::page || !barrierDismissible_ || mandatory_) return;
  if (content_) {
    QRect hit = content_->geometry();
    // A popup's margins (a panel's shadow) lie outside it.
    if (kind_ == RouteKind::popup) hit = hit.marginsRemoved(content_->contentsMargins());
    // A press the content left unhandled rises to the route, its parent; inside the content it
    // must not dismiss.
    if (hit.contains(event->position().toPoint())) return;
  }
  // Goes through the pop guards, as the back key does, instead of dismissing directly.
  back(this);
}

void OverlayRoute::finish(std::optional<QVariant> value, bool mayLeave) {
  if (closed_) return;
  // Set before the result is completed and closed() is emitted: code run by either may close the
  // route again and must find it closed.
  closed_ = true;
  result_.complete(std::move(value));
  // Read before hiding, because hiding a widget makes Qt move the focus out of it.
  const bool hadFocus = isAncestorOf(QApplication::focusWidget());
  const bool leaves = mayLeave && motion_.moves() && isVisible() && WidgetAnimation::inSight(*this);
  if (leaves) {
    // Clicks reach what lies below while the route is still going out.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // What it leaves is no part of the picture a route opened meanwhile blurs.
    BackdropBlur::markChrome(*this);
  } else {
    hide();
  }
  emit closed();
  // The focus returns only if the route held it; a focus already moved elsewhere is left alone.
  if (hadFocus && previousFocus_ && previousFocus_->isVisible())
    previousFocus_->setFocus(Qt::OtherFocusReason);
  // With no earlier widget to return to, the focus may still be inside; clearing it keeps keys
  // from a closed route.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
    focused->clearFocus();
  if (!leaves) {
    // Deferred, since the call may come from an event handler or signal of a widget inside the
    // route.
    deleteLater();
    return;
  }
  // A row that went away leaves nothing to shrink back into.
  if (motion_.kind == RouteMotion::Kind::container && !(origin_ && origin_->isVisible()))
    motion_ = RouteMotion::of(kind_);
  // Pictured anew, because what lies below may have changed since the opening.
  startMotion(false, BackdropBlur::pictureBelow(*this));
}

QWidget* OverlayRoute::motionTarget() const { return motion_.moves() ? content_.data() : nullptr; }

bool OverlayRoute::isMoving() const { return animation_ && animation_->isRunning(); }

void OverlayRoute::endMotion() {
  if (!isMoving()) return;
  // An opening jumps to 1 and the route stays; a closing jumps to 0 and settle() then hides and
  // deletes it.
  animation_->jumpTo(opening_ ? 1 : 0);
  settle();
}

void OverlayRoute::startMotion(bool opening, const QImage& below) {
  opening_ = opening;
  if (!motion_.moves()) {
    // finish() may have replaced the container motion by one that does not move; the route must
    // still be hidden and deleted.
    if (!opening) settle();
    return;
  }
  if (!animation_) {
    animation_ = new WidgetAnimation(this, motion_.openMs, motion_.curve);
    connect(animation_, &QVariantAnimation::valueChanged, this, &OverlayRoute::showLook);
    connect(animation_, &QAbstractAnimation::finished, this, &OverlayRoute::settle);
  }
  // Set on every start: the animation object is reused for closing, and finish() may have changed
  // the motion.
  animation_->setDuration(motion_.durationMs(opening));
  animation_->setEasingCurve(motion_.curve);
  QWidget* target = motionTarget();
  // A content that animates itself keeps its own effect.
  if (target && !target->graphicsEffect()) {
    if (motion_.kind == RouteMotion::Kind::container) {
      // The effect works in the target's coordinates: an origin at global (110, 300) with the
      // target at (10, 100) becomes (100, 200). It is worked out when the effect is made, so a row
      // that has scrolled is met where it now is.
      const QRect origin =
          origin_ ? QRect(target->mapFromGlobal(origin_->mapToGlobal(QPoint())), origin_->size())
                  : QRect();
      motionEffect_ = new ContainerTransformEffect(
          origin, originPicture_, QColor::fromRgba(themeSchemeOf(*this).surface), target);
    } else {
      motionEffect_ = new ScaleFadeEffect(target);
    }
    // The target takes ownership and deletes the effect when it is replaced, hence the guarded
    // pointer.
    target->setGraphicsEffect(motionEffect_);
  }
  // Moving, it draws over a still picture of what lies below, so nothing there repaints with
  // each frame.
  below_ = QPixmap::fromImage(below);
  // Without a still picture the widgets below must go on being painted.
  setAttribute(Qt::WA_OpaquePaintEvent, !below_.isNull());
  showLook();
  animation_->run(opening ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
}

RouteLook OverlayRoute::look() const {
  // At rest the default look applies, whatever the last motion showed.
  if (!isMoving() || !content_) return {};
  return motion_.lookAt(animation_->progress(), content_->size(), opening_);
}

void OverlayRoute::showLook() {
  const qreal t = motionProgress();
  if (auto* grow = qobject_cast<ContainerTransformEffect*>(motionEffect_.data())) {
    grow->setProgress(t);
  } else if (auto* effect = qobject_cast<ScaleFadeEffect*>(motionEffect_.data())) {
    const QWidget* target = motionTarget();
    const QSizeF size = target ? QSizeF(target->size()) : QSizeF();
    const RouteLook shown = motion_.lookAt(t, size, opening_);
    effect->setOpacity(shown.opacity);
    effect->setScale(shown.scale);
    // The motion gives the shift in pixels, the effect takes it as a share of the size: 40 on a
    // width of 400 is 0.1. An empty size gives 0 instead of a division by zero.
    effect->setShift({size.width() > 0 ? shown.shift.x() / size.width() : 0,
                      size.height() > 0 ? shown.shift.y() / size.height() : 0});
  }
  update();
}

void OverlayRoute::settle() {
  below_ = QPixmap();
  if (!opening_) {
    hide();
    deleteLater();
    return;
  }
  // Drawn plainly again: an effect redraws its widget through a picture.
  if (motionEffect_) {
    // Only the route's own effect is removed; one the content has set since stays.
    if (QWidget* target = motionTarget(); target && target->graphicsEffect() == motionEffect_)
      target->setGraphicsEffect(nullptr);
  }
  // The still picture no longer fills the route, so the flag goes back to its resting value; an
  // unblurred dialog must let what lies below be painted.
  setAttribute(Qt::WA_OpaquePaintEvent, blurred_ || kind_ == RouteKind::page);
  update();
  emit entered();
}

bool OverlayRoute::hasBarrier() const {
  return kind_ == RouteKind::dialog || kind_ == RouteKind::sideSheet ||
         kind_ == RouteKind::bottomSheet;
}

void OverlayRoute::blurOnWorker(const QImage& picture) {
  auto* watcher = new QFutureWatcher<QImage>(this);
  blurring_ = watcher;
  // Connected before setFuture(), so that a blur finishing at once is not missed.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
    watcher->deleteLater();
    // captureBackdrop() clears the pointer when it takes a newer picture; the worker's older
    // result is then dropped.
    if (blurring_ != watcher) return;
    blurring_ = nullptr;
    if (closed_ || !blurred_) return;
    backdrop_ = QPixmap::fromImage(watcher->result());
    update();
  });
  // The worker gets an image, not a pixmap, since pixmaps belong to the UI thread. It keeps its
  // own copy, so the route may go before the blur is done.
  watcher->setFuture(QtConcurrent::run(&BackdropBlur::blurredImage, picture));
}

void OverlayRoute::captureBackdrop() {
  backdropPending_ = false;
  // Checked again, because the route may have closed or lost its blur since the timer was set.
  if (!blurred_ || closed_) return;
  blurring_ = nullptr;
  backdrop_ = BackdropBlur::of(*this);
  update();
}

void OverlayRoute::scheduleBackdrop() {
  // Requests during the wait share one capture and do not extend it: resizes at 0, 10 and 30 ms
  // lead to a single picture at about 40 ms.
  if (backdropPending_) return;
  backdropPending_ = true;
  // A little later, once the pages below have followed the change themselves.
  QTimer::singleShot(kBackdropSettle, this, &OverlayRoute::captureBackdrop);
}
