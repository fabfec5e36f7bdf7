#include "controls/backdrop_blur.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QWidget>

#include "controls/gaussian_blur.h"
#include "controls/theme.h"

namespace {

constexpr char kChromeProperty[] = "quorvaneOverlayChrome";
// The picture is blurred at half its size (with half the sigma) and drawn back scaled up: the
// same look at a quarter of the work.
constexpr int kReduction = 2;

// QWidget::render leaves out the descendants that paint through a graphics effect (an opacity
// or scale-fade), so they are drawn again on top, each clipped to what its ancestors show.
void renderEffectDescendants(QPainter& painter, const QWidget& top, const QWidget& layer) {
  for (QWidget* widget : top.findChildren<QWidget*>()) {
    const QGraphicsEffect* effect = widget->graphicsEffect();
    if (!effect || !effect->isEnabled() || !widget->isVisible() || widget->isWindow()) continue;
    QRect shown(widget->mapTo(&layer, QPoint()), widget->size());
    for (const QWidget* ancestor = widget->parentWidget(); ancestor && ancestor != &layer;
         ancestor = ancestor->parentWidget())
      shown &= QRect(ancestor->mapTo(&layer, QPoint()), ancestor->size());
    if (shown.isEmpty()) continue;
    painter.save();
    painter.setClipRect(shown);
    // Placed by the painter: with a target offset the effect draws its widget out of place.
    painter.translate(widget->mapTo(&layer, QPoint()));
    widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.restore();
  }
}

}  // namespace

QPixmap BackdropBlur::of(const QWidget& above) { return blurred(pictureBelow(above)); }

QImage BackdropBlur::pictureBelow(const QWidget& above) {
  QWidget* layer = above.parentWidget();
  if (!layer || layer->width() <= 0 || layer->height() <= 0) return {};
  const qreal ratio = layer->devicePixelRatioF();
  QImage picture(layer->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(QColor::fromRgba(themeSchemeOf(*layer).surface));
  {
    QPainter painter(&picture);
    layer->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    for (QObject* child : layer->children()) {
      if (child == &above) break;
      auto* widget = qobject_cast<QWidget*>(child);
      if (!widget || widget->isWindow() || widget->isHidden() ||
          widget->property(kChromeProperty).toBool())
        continue;
      // Without DrawWindowBackground: a route below that only dims must not paint a background.
      widget->render(&painter, widget->pos(), QRegion(), QWidget::DrawChildren);
      renderEffectDescendants(painter, *widget, *layer);
    }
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
