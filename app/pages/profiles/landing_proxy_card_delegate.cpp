/*
 * Lays out and draws one card per row and tells which part of it a point hits. The layout lives in
 * one function, cardIn, which painting, hit testing and the rectangle getters share, so what is
 * drawn and what reacts to a click stay in step. Text lines follow the view's font, while the
 * margins, icon, menu and button have fixed sizes. The row height is summed up separately in
 * sizeHint from the same constants and must be changed together with cardIn.
 */
#include "pages/profiles/landing_proxy_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/profiles/profile_icons.h"

namespace {

constexpr int sideMargin = 16;
// Space above and below the card within its row, so two neighbouring cards stand 12 apart.
constexpr int gap = 6;
constexpr int radius = 12;
constexpr int buttonHeight = 36;
constexpr int badgePadding = 8;
constexpr int innerTop = 12;
constexpr int innerBottom = 12;
// Between the subtitle and the button.
constexpr int textGap = 12;

QFont titleFontOf(const QFont& viewFont) {
  QFont font = viewFont;
  font.setWeight(QFont::DemiBold);
  return font;
}

QFont smallFontOf(const QFont& viewFont) {
  QFont font = viewFont;
  // A font set in pixels has no point size (it reads -1), so the unit in use is the one scaled: 14
  // pixels become qRound(12.6) = 13.
  if (font.pixelSize() > 0)
    font.setPixelSize(qMax(1, qRound(font.pixelSize() * 0.9)));
  else
    font.setPointSizeF(font.pointSizeF() * 0.9);
  return font;
}

QFont badgeFontOf(const QFont& viewFont) {
  QFont font = smallFontOf(viewFont);
  font.setBold(true);
  return font;
}

struct Card {
  QRect card;
  QRect icon;
  QRect title;
  QRect subtitle;
  QRect badge;
  QRect menu;
  QRect toggle;
};

// The parts of a card in its row; the texts' lines are as high as the view's font asks.
Card cardIn(const QRect& row, const QFont& viewFont) {
  Card parts;
  parts.card = row.adjusted(sideMargin, gap, -sideMargin, -gap);
  const QRect inner = parts.card.adjusted(16, innerTop, -12, -innerBottom);
  const int titleHeight = QFontMetrics(titleFontOf(viewFont)).height();
  const int subtitleHeight = QFontMetrics(smallFontOf(viewFont)).height();
  // Centred beside the two text lines together: heights of 20 and 16 put the icon (36 - 24) / 2 =
  // 6 below the top.
  parts.icon = QRect(inner.left(), inner.top() + (titleHeight + subtitleHeight - 24) / 2, 24, 24);
  // QRect::right() is the last pixel inside, so starting 31 before it makes a square 32 wide end
  // exactly at the inner edge.
  parts.menu = QRect(inner.right() - 31, inner.top() + 2, 32, 32);
  const QFontMetrics badge(badgeFontOf(viewFont));
  // The width comes from the translated text, so it changes with the language.
  const int badgeWidth =
      badge.horizontalAdvance(appMessages().landingProxyInUse()) + 2 * badgePadding;
  const int badgeHeight = badge.height() + 4;
  parts.badge = QRect(parts.menu.left() - 8 - badgeWidth,
                      inner.top() + (titleHeight - badgeHeight) / 2, badgeWidth, badgeHeight);
  // The width leaves 8 pixels before the menu; paint() shortens it further when the badge is
  // shown.
  parts.title = QRect(parts.icon.right() + 12, inner.top(),
                      parts.menu.left() - 8 - parts.icon.right() - 12, titleHeight);
  parts.subtitle = QRect(parts.title.left(), parts.title.bottom() + 1,
                         parts.menu.left() - parts.title.left(), subtitleHeight);
  // Anchored to the bottom: the distance to the subtitle equals textGap only in a row as high as
  // sizeHint() asks.
  parts.toggle =
      QRect(inner.left(), inner.bottom() - buttonHeight + 1, inner.width(), buttonHeight);
  return parts;
}

}  // namespace

QString LandingProxyCardDelegate::titleOf(const LandingProxy& proxy) {
  if (!proxy.label.isEmpty()) return proxy.label;
  return proxy.ip + QLatin1Char(':') + QString::number(proxy.port);
}

QString LandingProxyCardDelegate::subtitleOf(const LandingProxy& proxy) {
  QString line = proxy.protocol.toUpper() + QStringLiteral(" · ") + proxy.ip + QLatin1Char(':') +
                 QString::number(proxy.port);
  // Only the fact that a username is set is shown, not the name itself.
  if (!proxy.username.isEmpty()) line += QStringLiteral(" · ") + appMessages().landingProxyAuth();
  return line;
}

QSize LandingProxyCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
  const int texts = QFontMetrics(titleFontOf(option.font)).height() +
                    QFontMetrics(smallFontOf(option.font)).height();
  // Lines of 20 and 16 give 12 + 36 + 12 + 36 + 12 + 12 = 120. The width of 1 is nominal, since a
  // QListView in list mode stretches its rows to the viewport.
  return {1, innerTop + texts + textGap + buttonHeight + innerBottom + 2 * gap};
}

// The menu's place depends on the row alone, so a default font gives the same result as the
// view's.
QRect LandingProxyCardDelegate::menuRect(const QRect& row) { return cardIn(row, QFont()).menu; }

QRect LandingProxyCardDelegate::badgeRect(const QRect& row, const QFont& viewFont) {
  return cardIn(row, viewFont).badge;
}

LandingProxyCardDelegate::Part LandingProxyCardDelegate::partAt(const QRect& row, QPoint position) {
  // Neither the menu nor the button depends on the font; a part that does would need the view's
  // font here.
  const Card parts = cardIn(row, QFont());
  if (parts.menu.contains(position)) return Part::menu;
  if (parts.toggle.contains(position)) return Part::toggle;
  return Part::none;
}

void LandingProxyCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const ColorScheme scheme = option.widget ? themeSchemeOf(*option.widget) : ColorScheme{};
  const auto proxy = index.data(EntryRole).value<LandingProxy>();
  const bool inUse = index.data(InUseRole).toBool();
  const QColor primary = QColor::fromRgba(scheme.primary);
  const QColor grey = QColor::fromRgba(scheme.outline);
  const QColor muted = QColor::fromRgba(scheme.onSurfaceVariant);
  const QColor text = QColor::fromRgba(scheme.onSurface);
  Card parts = cardIn(option.rect, option.font);
  if (inUse) parts.title.setRight(parts.badge.left() - 8);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  const qreal border = inUse ? 2 : 1;
  // A pen is centred on its path, so the path moves in by half the border, 1 for a width of 2, and
  // the stroke stays within the card.
  card.addRoundedRect(QRectF(parts.card).adjusted(border / 2, border / 2, -border / 2, -border / 2),
                      radius, radius);
  painter->fillPath(card, QColor::fromRgba(scheme.surfaceContainerLow));
  painter->setPen(QPen(inUse ? primary : grey, border));
  painter->drawPath(card);

  painter->drawPixmap(parts.icon.topLeft(),
                      MaterialIcon::pixmap(inUse ? profile_icons::link : profile_icons::linkOff,
                                           inUse ? primary : grey, 24));
  const QFont titleFont = titleFontOf(option.font);
  painter->setFont(titleFont);
  painter->setPen(inUse ? primary : text);
  painter->drawText(
      parts.title, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(titleFont).elidedText(titleOf(proxy), Qt::ElideRight, parts.title.width()));
  const QFont small = smallFontOf(option.font);
  painter->setFont(small);
  painter->setPen(muted);
  painter->drawText(
      parts.subtitle, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(small).elidedText(subtitleOf(proxy), Qt::ElideRight, parts.subtitle.width()));
  if (inUse) {
    // A tint of the primary colour under primary text: as legible as the title beside it.
    QPainterPath badge;
    badge.addRoundedRect(QRectF(parts.badge), parts.badge.height() / 2.0,
                         parts.badge.height() / 2.0);
    QColor tint = primary;
    tint.setAlpha(31);
    painter->fillPath(badge, tint);
    painter->setFont(badgeFontOf(option.font));
    painter->setPen(primary);
    painter->drawText(parts.badge, Qt::AlignCenter, appMessages().landingProxyInUse());
  }
  painter->drawPixmap(parts.menu.center().x() - 12, parts.menu.center().y() - 12,
                      MaterialIcon::pixmap(profile_icons::more, text));

  QPainterPath button;
  // A radius of half the height, 18, rounds the ends fully.
  button.addRoundedRect(QRectF(parts.toggle), buttonHeight / 2.0, buttonHeight / 2.0);
  painter->fillPath(button, QColor::fromRgba(inUse ? scheme.secondaryContainer : scheme.primary));
  painter->setFont(option.font);
  painter->setPen(QColor::fromRgba(inUse ? scheme.onSecondaryContainer : scheme.onPrimary));
  painter->drawText(
      parts.toggle, Qt::AlignCenter,
      inUse ? appMessages().landingProxyDisable() : appMessages().landingProxyEnable());
  painter->restore();
}
