#include "controls/backdrop_blur.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include "controls/gaussian_blur.h"
#include "controls/theme.h"

namespace {

constexpr char kChromeProperty[] = "quorvaneOverlayChrome";
// The picture is blurred at half its size (with half the sigma) and drawn back scaled up: the
// same look at a quarter of the work.
constexpr int kReduction = 2;

bool isShownBelow(const QWidget& widget) {
  return !widget.isWindow() && !widget.isHidden() && !widget.property(kChromeProperty).toBool();
}

bool paintsThroughEffect(const QWidget& widget) {
  const QGraphicsEffect* effect = widget.graphicsEffect();
  return effect && effect->isEnabled();
}

// Draws the widget and what it holds into the layer's picture, in the order of painting.
// QWidget::render leaves out the descendants that paint through a graphics effect (an opacity
// or scale-fade), so a subtree that holds one is drawn widget by widget, each effect widget in
// its turn: whatever lies above it in the stacking (a sheet over the page) covers it, as on screen.
class StackedPainter {
 public:
  StackedPainter(QPainter& painter, const QWidget& layer) : painter_(painter), layer_(layer) {}

  // Marks the ancestors of every effect widget under the widget, up to the layer.
  void collectEffects(const QWidget& top) {
    for (QWidget* widget : top.findChildren<QWidget*>()) {
      if (!paintsThroughEffect(*widget)) continue;
      for (const QWidget* above = widget->parentWidget(); above && above != &layer_;
           above = above->parentWidget())
        holdsEffects_.insert(above);
    }
  }

  // Without DrawWindowBackground: a route below that only dims must not paint a background.
  void draw(QWidget& widget, QRect clip) {
    const QPoint at = widget.mapTo(&layer_, QPoint());
    clip &= QRect(at, widget.size());
    if (clip.isEmpty()) return;
    const bool effect = paintsThroughEffect(widget);
    const bool split = !effect && holdsEffects_.contains(&widget);
    renderAt(widget, at, clip, split ? QWidget::RenderFlags() : QWidget::DrawChildren);
    if (effect) drawNestedEffects(widget, clip);
    if (!split) return;
    for (QObject* child : widget.children()) {
      auto* below = qobject_cast<QWidget*>(child);
      if (below && isShownBelow(*below)) draw(*below, clip);
    }
  }

 private:
  void renderAt(QWidget& widget, QPoint at, const QRect& clip, QWidget::RenderFlags flags) {
    painter_.save();
    painter_.setClipRect(clip);
    // Placed by the painter: with a target offset an effect draws its widget out of place.
    painter_.translate(at);
    widget.render(&painter_, QPoint(), QRegion(), flags);
    painter_.restore();
  }

  // Effect widgets inside an effect widget are left out of its picture too: drawn on top of it,
  // each clipped to what its ancestors show.
  void drawNestedEffects(const QWidget& top, const QRect& clip) {
    for (QWidget* widget : top.findChildren<QWidget*>()) {
      if (!paintsThroughEffect(*widget) || !widget->isVisibleTo(&top) || widget->isWindow())
        continue;
      const QPoint at = widget->mapTo(&layer_, QPoint());
      QRect shown = clip & QRect(at, widget->size());
      for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != &top;
           ancestor = ancestor->parentWidget())
        shown &= QRect(ancestor->mapTo(&layer_, QPoint()), ancestor->size());
      if (!shown.isEmpty()) renderAt(*widget, at, shown, QWidget::DrawChildren);
    }
  }

  QPainter& painter_;
  const QWidget& layer_;
  QSet<const QWidget*> holdsEffects_;
};

}  // namespace

QPixmap BackdropBlur::of(const QWidget& above) { return blurred(pictureBelow(above)); }

QImage BackdropBlur::pictureBelow(const QWidget& above) {
  QWidget* layer = above.parentWidget();
  return layer ? pictureUnder(*layer, &above) : QImage();
}

QImage BackdropBlur::pictureOf(QWidget& layer) { return pictureUnder(layer, nullptr); }

QImage BackdropBlur::pictureUnder(QWidget& layer, const QWidget* above) {
  if (layer.width() <= 0 || layer.height() <= 0) return {};
  const qreal ratio = layer.devicePixelRatioF();
  QImage picture(layer.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(QColor::fromRgba(themeSchemeOf(layer).surface));
  {
    QPainter painter(&picture);
    layer.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    StackedPainter stacked(painter, layer);
    QList<QWidget*> shown;
    for (QObject* child : layer.children()) {
      if (child == above) break;
      auto* widget = qobject_cast<QWidget*>(child);
      if (!widget || !isShownBelow(*widget)) continue;
      stacked.collectEffects(*widget);
      shown.append(widget);
    }
    for (QWidget* widget : shown) stacked.draw(*widget, layer.rect());
  }
  return picture;
}

QPixmap BackdropBlur::blurred(const QImage& picture) {
  return QPixmap::fromImage(blurredImage(picture));
}

QImage BackdropBlur::blurredImage(const QImage& picture) {
  if (picture.isNull()) return {};
  const qreal ratio = picture.devicePixelRatio();
  const QImage reduced =
      picture.scaled(picture.size() / kReduction, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage blurredPicture = gaussianBlurred(reduced, sigma * ratio / kReduction);
  blurredPicture.setDevicePixelRatio(ratio / kReduction);
  return blurredPicture;
}

void BackdropBlur::markChrome(QWidget& widget) { widget.setProperty(kChromeProperty, true); }
