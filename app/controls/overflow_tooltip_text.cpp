#include "controls/overflow_tooltip_text.h"

#include <QFontMetricsF>
#include <cmath>

OverflowTooltipText::OverflowTooltipText(const QString& text, const TextStyle& style,
                                         QWidget* parent)
    : QLabel(parent), fullText_(text) {
  setFont(style.font);
  if (style.color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, *style.color);
    setPalette(palette);
  }
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  fit();
}

void OverflowTooltipText::setFullText(const QString& text) {
  fullText_ = text;
  fit();
}

QSize OverflowTooltipText::sizeHint() const {
  const QFontMetricsF metrics(font());
  return {int(std::ceil(metrics.horizontalAdvance(fullText_))), QLabel::sizeHint().height()};
}

void OverflowTooltipText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  fit();
}

void OverflowTooltipText::fit() {
  const QFontMetricsF metrics(font());
  const bool fits = width() >= std::ceil(metrics.horizontalAdvance(fullText_));
  setText(fits ? fullText_ : metrics.elidedText(fullText_, Qt::ElideRight, width()));
  setToolTip(fits ? QString() : fullText_);
}
