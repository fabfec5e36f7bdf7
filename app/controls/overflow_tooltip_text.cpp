/*
 * Keeps the whole text apart from what the label displays, and fits it anew when the text, look or
 * width changes. showText() evaluates the text source and fit() then chooses between the whole and
 * the elided form.
 */
#include "controls/overflow_tooltip_text.h"

#include <QFontMetricsF>
#include <cmath>

#include "controls/look_follower.h"

OverflowTooltipText::OverflowTooltipText(UiText text, TextRole role, QWidget* parent)
    : OverflowTooltipText(
          std::move(text), [role](const Look& look) { return look.font(role); }, parent) {}

OverflowTooltipText::OverflowTooltipText(UiText text, FontOf font, QWidget* parent)
    : QLabel(parent), text_(std::move(text)) {
  // Lets a layout make the label narrower than its text, which is what brings the ellipsis into
  // use.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  followLook(*this, [this, font = std::move(font)](const Look& look) {
    setFont(font(look));
    showText();
  });
}

void OverflowTooltipText::setFullText(UiText text) {
  text_ = std::move(text);
  showText();
}

void OverflowTooltipText::showText() {
  fullText_ = text_();
  updateGeometry();
  fit();
}

QSize OverflowTooltipText::sizeHint() const {
  const QFontMetricsF metrics(font());
  // Measures the whole text, not the elided one on display, or a label once cut would never ask
  // for its room back. Rounding up as fit() does means a text 80.2 wide asks for 81 and fits in
  // 81.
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
  // The tooltip doubles as the state behind overflows(), so it must be empty when the text fits.
  setToolTip(fits ? QString() : fullText_);
}
