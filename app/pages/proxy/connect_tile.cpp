/*
 * Stacks the subscription card, the node choice and the connect switches in one column and paints
 * the rounded card behind them. The tile holds no state of its own: both callbacks and the wide
 * setting go straight to the switch row. Painting runs from back to front, as shadow, surface with
 * border, then divider.
 */
#include "pages/proxy/connect_tile.h"

#include <QPainter>
#include <QVBoxLayout>

#include "controls/page_context.h"
#include "controls/theme.h"
#include "pages/proxy/connect_switch_row.h"
#include "pages/proxy/dashboard_subscription_card.h"
#include "pages/proxy/node_selection_card.h"

ConnectTile::ConnectTile(PageContext& context, std::function<void(bool running)> toggle,
                         std::function<void(Mode)> selectMode, QWidget* parent)
    : QFrame(parent),
      subscription_(new DashboardSubscriptionCard(context, this)),
      node_(new NodeSelectionCard(context, this)),
      switches_(
          new ConnectSwitchRow(context.container, std::move(toggle), std::move(selectMode), this)) {
  setObjectName(QStringLiteral("connectTile"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(9);
  column->addWidget(subscription_);
  column->addWidget(node_);
  column->addWidget(switches_);
}

void ConnectTile::setWide(bool wide) { switches_->setWide(wide); }

void ConnectTile::paintEvent(QPaintEvent*) {
  const ColorScheme scheme = themeSchemeOf(*this);
  const bool dark = scheme.brightness == Brightness::dark;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Inset by half a pixel so that the 1-pixel border falls on whole pixels and stays inside the
  // widget.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(Qt::NoPen);
  // The shadow is the card's shape moved down 3 pixels, in a stronger black on dark themes. It is
  // drawn first so that the surface covers it.
  painter.setBrush(QColor(0, 0, 0, dark ? 60 : 22));
  painter.drawRoundedRect(card.translated(0, 3), 20, 20);
  QColor border = QColor::fromRgba(scheme.outlineVariant);
  border.setAlphaF(dark ? 0.18F : 0.12F);
  painter.setPen(QPen(border, 1));
  painter.setBrush(QColor::fromRgba(scheme.surface));
  painter.drawRoundedRect(card, 20, 20);
  QColor divider = QColor::fromRgba(scheme.outlineVariant);
  divider.setAlphaF(dark ? 0.20F : 0.12F);
  // The middle of the 9-pixel layout gap under the subscription card, so this offset depends on
  // the column's spacing.
  const int y = subscription_->geometry().bottom() + 5;
  // Inset by 12 pixels on each side to line up with the column's margins.
  painter.fillRect(QRect(12, y, width() - 24, 1), divider);
}
