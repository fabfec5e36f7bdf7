#include "pages/profiles/landing_proxy_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/material_icon.h"
#include "controls/theme.h"
#include "l10n/message_catalogue.h"
#include "pages/profiles/profile_icons.h"

namespace {

constexpr int sideMargin = 16;
constexpr int gap = 6;
constexpr int cardHeight = 128;
constexpr int radius = 12;
constexpr int buttonHeight = 36;

struct Card {
  QRect card;
  QRect icon;
  QRect title;
  QRect subtitle;
  QRect badge;
  QRect menu;
  QRect toggle;
};

Card cardIn(const QRect& row) {
  Card parts;
  parts.card = row.adjusted(sideMargin, gap, -sideMargin, -gap);
  const QRect inner = parts.card.adjusted(16, 12, -12, -12);
  parts.icon = QRect(inner.left(), inner.top() + 6, 24, 24);
  parts.menu = QRect(inner.right() - 31, inner.top() + 2, 32, 32);
  parts.badge = QRect(parts.menu.left() - 72, inner.top() + 8, 64, 20);
  parts.title =
      QRect(parts.icon.right() + 12, inner.top(), parts.badge.left() - parts.icon.right() - 16, 20);
  parts.subtitle = parts.title.translated(0, 20);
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
  if (!proxy.username.isEmpty()) line += QStringLiteral(" · ") + appMessages().landingProxyAuth();
  return line;
}

QSize LandingProxyCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return {1, cardHeight + 2 * gap};
}

QRect LandingProxyCardDelegate::menuRect(const QRect& row) { return cardIn(row).menu; }

LandingProxyCardDelegate::Part LandingProxyCardDelegate::partAt(const QRect& row, QPoint position) {
  const Card parts = cardIn(row);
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
  const QColor text = QColor::fromRgba(scheme.onSurface);
  const Card parts = cardIn(option.rect);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  const qreal border = inUse ? 2 : 1;
  card.addRoundedRect(QRectF(parts.card).adjusted(border / 2, border / 2, -border / 2, -border / 2),
                      radius, radius);
  painter->fillPath(card, QColor::fromRgba(scheme.surfaceContainerLow));
  painter->setPen(QPen(inUse ? primary : grey, border));
  painter->drawPath(card);

  painter->drawPixmap(parts.icon.topLeft(),
                      MaterialIcon::icon(inUse ? profile_icons::link : profile_icons::linkOff,
                                         inUse ? primary : grey)
                          .pixmap(24, 24));
  QFont titleFont = option.font;
  titleFont.setWeight(QFont::DemiBold);
  painter->setFont(titleFont);
  painter->setPen(inUse ? primary : text);
  painter->drawText(
      parts.title, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(titleFont).elidedText(titleOf(proxy), Qt::ElideRight, parts.title.width()));
  QFont small = option.font;
  small.setPointSizeF(small.pointSizeF() * 0.9);
  painter->setFont(small);
  painter->setPen(grey);
  painter->drawText(
      parts.subtitle, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(small).elidedText(subtitleOf(proxy), Qt::ElideRight, parts.subtitle.width()));
  if (inUse) {
    QPainterPath badge;
    badge.addRoundedRect(QRectF(parts.badge), 10, 10);
    painter->fillPath(badge, QColor::fromRgba(scheme.primaryContainer));
    QFont bold = small;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(primary);
    painter->drawText(parts.badge, Qt::AlignCenter, appMessages().landingProxyInUse());
  }
  painter->drawPixmap(parts.menu.center().x() - 12, parts.menu.center().y() - 12,
                      MaterialIcon::pixmap(profile_icons::more, text));

  QPainterPath button;
  button.addRoundedRect(QRectF(parts.toggle), buttonHeight / 2.0, buttonHeight / 2.0);
  painter->fillPath(button, QColor::fromRgba(inUse ? scheme.secondaryContainer : scheme.primary));
  painter->setFont(option.font);
  painter->setPen(QColor::fromRgba(inUse ? scheme.onSecondaryContainer : scheme.onPrimary));
  painter->drawText(
      parts.toggle, Qt::AlignCenter,
      inUse ? appMessages().landingProxyDisable() : appMessages().landingProxyEnable());
  painter->restore();
}
