/*
 * Derives stronger shades of the scheme's colours, stored by key in colors_, and offers small
 * helpers for changing alpha.
 */
#include "controls/derived_colors.h"

#include "controls/put_if_absent.h"

namespace {

QColor mix(const QColor& from, const QColor& to, double amount) {
  auto channel = [amount](int a, int b) { return qRound(a + (b - a) * amount); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()), channel(from.alpha(), to.alpha()));
}

}  // namespace

QColor DerivedColors::towardsContrast(const QString& key, quint32 color, quint32 fallback,
                                      double amount) {
  // The key alone identifies the stored colour, so each pair of colour and amount needs its own.
  return putIfAbsentAndGet(colors_, key, [&] {
    const QColor target =
        scheme_.brightness == Brightness::dark ? QColor(Qt::white) : QColor(Qt::black);
    // A colour of 0 counts as not set and gives way to the fallback.
    return mix(QColor::fromRgba(color != 0 ? color : fallback), target, amount);
  });
}

// Goes by contrast, not darkness: in a dark scheme the result is lighter.
QColor DerivedColors::darken2SecondaryContainer() {
  return towardsContrast(QStringLiteral("darken2SecondaryContainer"), scheme_.secondaryContainer,
                         scheme_.secondary, 0.2);
}

QColor DerivedColors::darken3PrimaryContainer() {
  return towardsContrast(QStringLiteral("darken3PrimaryContainer"), scheme_.primaryContainer,
                         scheme_.primary, 0.3);
}

QColor withAlpha(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

TextStyle textStyleAlpha80(const TextStyle& style) {
  TextStyle result = style;
  // A style without a colour stays without one.
  if (result.color) result.color = withAlpha80(*result.color);
  return result;
}
