/*
 * Shows an SVG asset recoloured for the scheme around the widget. load reads, recolours and parses
 * the asset, and runs again when the palette or style changes; painting then uses only the parsed
 * result. The renderer's validity decides between the picture and the broken image mark.
 */
#include "controls/themed_svg_picture.h"

#include <QEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "controls/themed_svg.h"

ThemedSvgPicture::ThemedSvgPicture(const QString& assetPath, QWidget* parent)
    : QWidget(parent), path_(assetPath), renderer_(new QSvgRenderer(this)) {
  setFixedSize(200, 200);
  load();
}

bool ThemedSvgPicture::loaded() const { return renderer_->isValid(); }

void ThemedSvgPicture::load() {
  const std::optional<QString> text = readSvgAsset(path_);
  if (text) {
    renderer_->load(themedSvgText(*text, themeSchemeOf(*this)).toUtf8());
  } else {
    // Empty data makes the renderer invalid, so a failed read shows the mark instead of the
    // picture loaded before.
    renderer_->load(QByteArray());
  }
  update();
}

void ThemedSvgPicture::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) load();
}

void ThemedSvgPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setClipRect(rect());
  if (!renderer_->isValid()) {
    const QColor color = QColor::fromRgba(themeSchemeOf(*this).onSurfaceVariant);
    MaterialIcon::icon(MaterialIcon::brokenImage, color, 48)
        .paint(&painter, QRect(QPoint((width() - 48) / 2, (height() - 48) / 2), QSize(48, 48)));
    return;
  }
  QSizeF size = renderer_->defaultSize();
  // A 400 by 300 picture becomes 200 by 150 and is drawn 25 pixels from the top.
  size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
  const QRectF box(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  renderer_->render(&painter, box);
}
