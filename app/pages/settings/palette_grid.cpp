/*
 * Lays out square cells in a wrapping grid, paints them and turns left-button presses into
 * signals. The column count and cell side follow from the width, and cellRect() is the geometry
 * that painting, hit testing and the delete button share. A press records the cell's index and
 * starts the press animation; then either the animation's callback reports a long press or the
 * release reports a tap.
 */
#include "pages/settings/palette_grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "controls/material_icon.h"
#include "controls/press_scale_animation.h"
#include "controls/theme.h"
#include "pages/settings/settings_icons.h"

namespace {

constexpr int gap = 16;
constexpr int targetCell = 96;
constexpr int minimumColumns = 3;
constexpr qreal cornerRadius = 12;
constexpr int deleteButtonSide = 24;

QColor argb(quint32 value) { return QColor::fromRgba(value); }

}  // namespace

PaletteGrid::PaletteGrid(QWidget* parent)
    : QWidget(parent), press_(new PressScaleAnimation(this, [this] {
        if (pressed_ >= 0) emit longPressed(pressed_);
      })) {
  setObjectName(QStringLiteral("paletteGrid"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  connect(press_, &PressScaleAnimation::changed, this, qOverload<>(&QWidget::update));
}

void PaletteGrid::setCells(Cells cells) {
  cells_ = std::move(cells);
  updateGeometry();
  update();
}

int PaletteGrid::columns(int width) const {
  // Rounding up keeps a cell from getting wider than targetCell: a width of 500 gives ceil(5.2) =
  // 6 columns. A width of 200 also gives 3, and anything narrower is held at that minimum.
  return std::max(minimumColumns, int(std::ceil(double(width) / targetCell)));
}

int PaletteGrid::cellSide(int width) const {
  const int n = columns(width);
  // There are only n - 1 gaps, as none lies at the edges: at width 500, (500 - 80) / 6 = 70. The
  // integer division can leave a few pixels unused at the right, and a very narrow width gives 0
  // instead of a negative side.
  return std::max(0, (width - gap * (n - 1)) / n);
}

int PaletteGrid::heightForWidth(int width) const {
  const int n = columns(width);
  // Rounds up to whole rows: 7 cells in 6 columns make (7 + 5) / 6 = 2, so at width 500 the height
  // is 2 * 70 + 16 = 156.
  const int rows = (cellCount() + n - 1) / n;
  return rows == 0 ? 0 : rows * cellSide(width) + gap * (rows - 1);
}

QSize PaletteGrid::sizeHint() const {
  const int width = std::max(this->width(), targetCell * minimumColumns);
  return {width, heightForWidth(width)};
}

void PaletteGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // sizeHint() depends on the current width, so the layout has to ask for it again after a resize.
  updateGeometry();
}

QRect PaletteGrid::cellRect(int index) const {
  const int n = columns(width());
  const int side = cellSide(width());
  return {(index % n) * (side + gap), (index / n) * (side + gap), side, side};
}

QRect PaletteGrid::deleteButtonRect(int index) const {
  const QRect cell = cellRect(index);
  // QRect::right() is the last pixel inside the cell: for a side of 70 at x = 0 it is 69, and the
  // button covers 41 to 64.
  return {cell.right() - deleteButtonSide - 4, cell.top() + 4, deleteButtonSide, deleteButtonSide};
}

int PaletteGrid::cellAt(QPoint point) const {
  for (int index = 0; index < cellCount(); ++index)
    if (cellRect(index).contains(point)) return index;
  return -1;
}

void PaletteGrid::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // The index stays set after the release, so paintEvent() goes on applying the animation's scale
  // to the same cell. A press in a gap gives -1.
  pressed_ = cellAt(event->position().toPoint());
  if (pressed_ >= 0) press_->press();
}

void PaletteGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const int pressed = pressed_;
  const bool longPressed = press_->longPressed();
  press_->release();
  const QPoint point = event->position().toPoint();
  // A tap needs press and release on the same cell, and a press already reported as long must not
  // count as a tap too.
  if (pressed < 0 || longPressed || cellAt(point) != pressed) return;
  // The delete button lies inside its cell, so it is tested before tapped() is emitted for the
  // cell.
  if (cells_.marked == pressed && deleteButtonRect(pressed).contains(point)) {
    emit deleteTapped();
    return;
  }
  emit tapped(pressed);
}

void PaletteGrid::paintSwatch(QPainter& painter, const QRectF& cell, const ColorScheme& scheme,
                              bool selected) const {
  // The frame and the selection ring take the colours of the theme in force; the pie and the
  // centre dot take those of the scheme on offer.
  const ColorScheme shown = themeSchemeOf(*this);
  QPainterPath frame;
  frame.addRoundedRect(cell, cornerRadius, cornerRadius);
  painter.fillPath(frame, argb(shown.surfaceContainerHighest));
  const qreal inset = cell.width() * 0.18;
  const QRectF circle = cell.adjusted(inset, inset, -inset, -inset);
  painter.setPen(Qt::NoPen);
  painter.setBrush(argb(scheme.primary));
  // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: primary fills the
  // upper half, tertiary the lower left quarter and secondary the lower right.
  painter.drawPie(circle, 0, 180 * 16);
  painter.setBrush(argb(scheme.tertiary));
  painter.drawPie(circle, 180 * 16, 90 * 16);
  painter.setBrush(argb(scheme.secondary));
  painter.drawPie(circle, 270 * 16, 90 * 16);
  if (!selected) return;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(argb(shown.primary), 3));
  // Insetting by half the pen's width of 3 keeps the whole stroke inside the cell.
  painter.drawRoundedRect(cell.adjusted(1.5, 1.5, -1.5, -1.5), cornerRadius, cornerRadius);
  const qreal dot = circle.width() * 0.36;
  const QRectF centre(circle.center() - QPointF(dot / 2, dot / 2), QSizeF(dot, dot));
  painter.setPen(Qt::NoPen);
  painter.setBrush(argb(scheme.primaryContainer));
  painter.drawEllipse(centre);
  MaterialIcon::icon(MaterialIcon::check, argb(scheme.onPrimaryContainer), int(dot))
      .paint(&painter, centre.toRect());
}

void PaletteGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ColorScheme shown = themeSchemeOf(*this);
  for (int index = 0; index < cellCount(); ++index) {
    QRectF cell = cellRect(index);
    if (index == pressed_) {
      // Half of the lost width comes off each side, so the cell shrinks about its centre: at scale
      // 0.9 a 70 wide cell loses 3.5 per side.
      const qreal shrink = cell.width() * (1 - press_->scale()) / 2;
      cell = cell.adjusted(shrink, shrink, -shrink, -shrink);
    }
    // cellCount() goes at most one past the schemes, so this index is the add cell.
    if (index >= cells_.schemes.size()) {
      QPainterPath frame;
      frame.addRoundedRect(cell, cornerRadius, cornerRadius);
      painter.fillPath(frame, argb(shown.surfaceContainerHigh));
      const int icon = 32;
      MaterialIcon::icon(settings_icons::add, argb(shown.onSurfaceVariant), icon)
          .paint(&painter,
                 QRect(cell.center().toPoint() - QPoint(icon / 2, icon / 2), QSize(icon, icon)));
      continue;
    }
    paintSwatch(painter, cell, cells_.schemes.at(index), index == cells_.selected);
    if (cells_.marked != index) continue;
    // Placed from the unshrunk cell, so the button stays still during a press and matches the area
    // that mouseReleaseEvent() tests.
    const QRectF button = deleteButtonRect(index);
    painter.setPen(Qt::NoPen);
    painter.setBrush(argb(shown.errorContainer));
    painter.drawEllipse(button);
    MaterialIcon::icon(settings_icons::remove, argb(shown.onErrorContainer), 18)
        .paint(&painter, button.adjusted(3, 3, -3, -3).toRect());
  }
}
