/*
 * Derives the card's fonts and line heights from one base font, and from them the card height and
 * the boxes inside a card. cardHeight and ProxyCardLayout::of must change together, or the rows no
 * longer fit the height.
 */
#include "pages/proxy/proxy_card_metrics.h"

#include <QFontMetrics>

namespace {

constexpr int kPaddingX = 10;
constexpr int kPaddingY = 3;
constexpr int kNameGap = 1;
constexpr int kDelayGap = 8;
constexpr int kMarkerInset = 8;
constexpr int kMarkerSize = 14;

// Scales whichever unit the font is set in, since pixelSize() is -1 for a font sized in points. A
// base of 14 pixels gives 12 for bodySmall and 11 for labelSmall.
QFont scaled(const QFont& base, double factor) {
  QFont font = base;
  if (base.pixelSize() > 0)
    font.setPixelSize(qMax(1, qRound(base.pixelSize() * factor)));
  else
    font.setPointSizeF(base.pointSizeF() * factor);
  return font;
}

}  // namespace

ProxyCardMetrics ProxyCardMetrics::of(const QFont& base) {
  ProxyCardMetrics metrics;
  metrics.bodyMedium = base;
  metrics.bodySmall = scaled(base, 12.0 / 14.0);
  metrics.labelSmall = scaled(base, 11.0 / 14.0);
  metrics.labelSmall.setWeight(QFont::Medium);
  metrics.bodyMediumHeight = QFontMetrics(metrics.bodyMedium).height();
  metrics.bodySmallHeight = QFontMetrics(metrics.bodySmall).height();
  metrics.labelSmallHeight = QFontMetrics(metrics.labelSmall).height();
  return metrics;
}

int ProxyCardMetrics::cardHeight(ProxyCardType type) const {
  // With line heights 20, 16 and 15 the base is 40 + 10 + 16 + 4 + 1 = 71; min then gives 51 and
  // expand 89.
  const int base = 2 * bodyMediumHeight + 10 + bodySmallHeight + 4 + 1;
  switch (type) {
    case ProxyCardType::min:
      return base - bodyMediumHeight;
    case ProxyCardType::shrink:
      return base;
    case ProxyCardType::expand:
      return base + labelSmallHeight + 3;
  }
  return base;
}

ProxyCardLayout ProxyCardLayout::of(const QRect& card, const ProxyCardMetrics& metrics,
                                    ProxyCardType type) {
  const QRect inner = card.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
  const int nameLines = type == ProxyCardType::min ? 1 : 2;
  const QRect name(inner.left(), inner.top(), inner.width(), nameLines * metrics.bodyMediumHeight);
  // The rows below the name sit at the bottom of the card: the cell's spare height falls between.
  ProxyCardLayout layout;
  layout.name = name;
  layout.marker = QRect(card.right() - kMarkerInset - kMarkerSize + 1, card.top() + kMarkerInset,
                        kMarkerSize, kMarkerSize);
  // With those heights, an expand card at top 0 ends its name at 43 and starts the rows at 86 - 39
  // = 47. In a card that is too short, the rows stay one pixel below the name instead of covering
  // it.
  const int rowTop = qMax(name.bottom() + 1 + kNameGap,
                          inner.bottom() + 1 -
                              (type == ProxyCardType::expand
                                   ? metrics.bodySmallHeight + kDelayGap + metrics.labelSmallHeight
                                   : metrics.bodySmallHeight));
  if (type == ProxyCardType::expand) {
    layout.detail = QRect(inner.left(), rowTop, inner.width(), metrics.bodySmallHeight);
    const int delayTop = layout.detail.bottom() + 1 + kDelayGap;
    layout.delay = QRect(inner.left(), delayTop, inner.width(), metrics.labelSmallHeight);
    return layout;
  }
  // The other types share one row. The width comes from a sample text, not the actual delay, so a
  // new value does not shift the detail text; half the row is the limit.
  const int delayWidth =
      qMin(inner.width() / 2,
           QFontMetrics(metrics.labelSmall).horizontalAdvance(QStringLiteral("9999 ms")));
  layout.delay = QRect(inner.right() - delayWidth + 1, rowTop, delayWidth, metrics.bodySmallHeight);
  layout.detail =
      QRect(inner.left(), rowTop, inner.width() - delayWidth - kDelayGap, metrics.bodySmallHeight);
  return layout;
}
