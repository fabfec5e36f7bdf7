/*
 * Paints a tinted circle with a glyph above a single line of text and sizes itself from that text
 * and the font. The label is cut at paint time to the current width, and the tooltip handler uses
 * the same cut to decide whether the full text is needed. Hover, focus and press only change the
 * tint.
 */
#include "controls/labelled_icon_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "controls/theme.h"

namespace {

constexpr int glyphSize = 22;
constexpr int circle = 36;
constexpr int paddingX = 6;
constexpr int gap = 2;

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(float(alpha));
  return color;
}

}  // namespace

LabelledIconButton::LabelledIconButton(char32_t icon, UiText label, QWidget* parent)
    : QAbstractButton(parent), glyph_(icon) {
  bindText(*this, label);
  bindAccessibleName(*this, label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The floor of 0 keeps the width from going negative when the button is narrower than its padding.
QString LabelledIconButton::shownLabel() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, width() - 2 * paddingX));
}

QSize LabelledIconButton::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // A pixel to spare: eliding measures the text a little wider than the advance.
  const int textWidth = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text()))) + 1;
  // An advance of 40.3 rounds up to 41, plus the spare pixel makes 42, and padding gives 54. A
  // short label falls back to the circle: 36 + 12 = 48.
  const int width = std::max(circle, textWidth) + 2 * paddingX;
  return {width, circle + gap + metrics.height()};
}

void LabelledIconButton::setLabelKept(bool kept) {
  labelKept_ = kept;
  updateGeometry();
}

QSize LabelledIconButton::minimumSizeHint() const {
  // With the full hint as its minimum, a layout that is short of space has to take the width from
  // other widgets.
  if (labelKept_) return sizeHint();
  return {circle + 2 * paddingX, sizeHint().height()};
}

void LabelledIconButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) updateGeometry();
  QAbstractButton::changeEvent(event);
}

bool LabelledIconButton::event(QEvent* event) {
  // The whole label as a tooltip while it is cut.
  if (event->type() == QEvent::ToolTip) {
    // A label that fits needs no tip, so one still on screen is hidden and the event is ignored.
    if (shownLabel() == text()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    }
    return true;
  }
  return QAbstractButton::event(event);
}

void LabelledIconButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void LabelledIconButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void LabelledIconButton::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = QColor::fromRgba(isEnabled() ? scheme.primary : scheme.onSurfaceVariant);
  const QRect round((width() - circle) / 2, 0, circle, circle);
  // A press outranks hover and focus, which share one tint.
  const double tint = isDown() ? 0.20 : hovered_ || hasFocus() ? 0.14 : 0.08;
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(accent, tint));
  painter.drawEllipse(round);
  // The centre of an even-sized QRect rounds down, hence the added pixel. In a circle starting at
  // 0 the centre is 17, and 17 - 11 + 1 = 7 leaves 7 pixels on both sides of the 22 pixel glyph.
  painter.drawPixmap(round.center() - QPoint(glyphSize / 2, glyphSize / 2) + QPoint(1, 1),
                     MaterialIcon::pixmap(glyph_, accent, glyphSize));
  painter.setPen(QColor::fromRgba(scheme.onSurfaceVariant));
  // The text area has the same side padding that the elision subtracts, so the cut label fits it.
  const QRect line(paddingX, circle + gap, width() - 2 * paddingX, fontMetrics().height());
  painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, shownLabel());
}
