/*
 * Wraps text to a limited number of lines. linesAt does the breaking, and both heightForWidth and
 * paintEvent go through it, so the height asked for matches the lines drawn. Nothing is cached:
 * the lines are worked out anew from the text, font and width at each call.
 */
#include "controls/clamped_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

ClampedText::ClampedText(int maxLines, QWidget* parent) : QWidget(parent), maxLines_(maxLines) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ClampedText::setText(const QString& text) {
  text_ = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

void ClampedText::setMaxLines(int maxLines) {
  if (maxLines_ == maxLines) return;
  maxLines_ = maxLines;
  updateGeometry();
  update();
}

void ClampedText::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ClampedText::setAlignment(Qt::Alignment horizontal) {
  // Vertical flags are dropped, as paintEvent adds its own.
  alignment_ = horizontal & Qt::AlignHorizontal_Mask;
  update();
}

QStringList ClampedText::linesAt(int width) const {
  QStringList lines;
  if (text_.isEmpty() || width <= 0) return lines;
  QTextLayout layout(text_, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // With maxLines_ 2 this holds at the second line; with 0 it compares against -1 and never
    // holds, which is what lifts the clamp.
    if (lines.size() == maxLines_ - 1) {
      // The last line takes the rest, cut where it no longer fits.
      const QString rest = text_.mid(line.textStart()).simplified();
      lines.append(QFontMetrics(font()).elidedText(rest, Qt::ElideRight, width));
      break;
    }
    // Trimming drops the space left at a wrap, which would shift centred or right-aligned lines.
    lines.append(text_.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

int ClampedText::heightForWidth(int width) const {
  // Empty text still takes the height of one line, so the widget does not collapse.
  const int count = int(std::max<qsizetype>(1, linesAt(width).size()));
  return count * QFontMetrics(font()).lineSpacing();
}

QSize ClampedText::sizeHint() const {
  const QFontMetrics metrics(font());
  const int width = metrics.horizontalAdvance(text_);
  return {width, heightForWidth(width)};
}

// A minimum width of 0 lets a layout narrow the widget and have the text wrap instead.
QSize ClampedText::minimumSizeHint() const { return {0, QFontMetrics(font()).lineSpacing()}; }

void ClampedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(color_.isValid() ? color_ : palette().color(QPalette::WindowText));
  const int spacing = QFontMetrics(font()).lineSpacing();
  int y = 0;
  for (const QString& line : linesAt(width())) {
    painter.drawText(QRect(0, y, width(), spacing), alignment_ | Qt::AlignVCenter, line);
    y += spacing;
  }
}
