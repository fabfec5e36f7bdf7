/*
 * Paints three colours of a scheme as tiles within a circle, fitted to the widget's size, with an
 * optional mark at the lower right.
 */
#include "controls/scheme_swatch.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/grid_placement.h"
#include "controls/material_icon.h"

namespace {

constexpr int side = 72;
constexpr int padding = 8;
constexpr int markSize = 20;

}  // namespace

SchemeSwatch::SchemeSwatch(const ColorScheme& scheme, bool automatic, QWidget* parent)
    : QWidget(parent), scheme_(scheme), automatic_(automatic) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SchemeSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The drawing is laid out in a square of 72 + 2 * 8 = 88 units and scaled to the widget's
  // shorter side. A widget of 176 by 88 gives scale 1 and a horizontal offset of 44, which centres
  // it.
  const qreal scale = std::min(width(), height()) / qreal(side + 2 * padding);
  painter.translate((width() - (side + 2 * padding) * scale) / 2,
                    (height() - (side + 2 * padding) * scale) / 2);
  painter.scale(scale, scale);
  painter.translate(padding, padding);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(0, 0, side, side), 36, 36);
  painter.setClipPath(clip);
  // A tertiary of 0 counts as not set, and the secondary colour fills its tile as well.
  const quint32 tertiary = scheme_.tertiary != 0 ? scheme_.tertiary : scheme_.secondary;
  const QList<quint32> colors{scheme_.primary, scheme_.secondary, tertiary};
  // The first tile spans one column and two rows, the others one cell each, in the same order as
  // colors, because the loop pairs them by index.
  const GridPlacement::Result cells =
      GridPlacement(2, 0, 0).place({{1, 2}, {1, 1}, {1, 1}}, side, [](int, double) { return 0.0; });
  for (int i = 0; i < colors.size(); ++i) {
    painter.fillRect(QRectF(cells.tiles[i].offset, cells.tiles[i].size),
                     QColor::fromRgba(colors[i]));
  }
  if (automatic_) {
    // The mark runs from 72 + 8 - 4 - 20 = 56 to 76 units, past the circle's square of 72, so the
    // clip would cut it off.
    painter.setClipping(false);
    const QRect mark(side + padding - 4 - markSize, side + padding - 4 - markSize, markSize,
                     markSize);
    MaterialIcon::icon(MaterialIcon::autoAwesome, QColor::fromRgba(scheme_.onPrimaryContainer),
                       markSize)
        .paint(&painter, mark);
  }
}
