/*
 * Paints a start/stop button whose look follows one flag, which is true while runTimeProvider
 * holds a value. A click only hands that flag to the toggle callback; the button itself changes
 * when the provider reports a new value. showRunning sets the flag, the text and the accessible
 * name together and asks for a repaint, and paintEvent picks colours and icon by the flag.
 */
#include "pages/proxy/quick_connect_button.h"

#include <QPainter>

#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "pages/proxy/dashboard_icons.h"

QuickConnectButton::QuickConnectButton(ProviderContainer& container,
                                       std::function<void(bool running)> toggle, QWidget* parent)
    : QAbstractButton(parent) {
  setObjectName(QStringLiteral("quickConnectButton"));
  setFixedHeight(54);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  running_ = container.read(runTimeProvider).has_value();
  // A new look calls showRunning with the unchanged flag, which fetches the text again and
  // repaints.
  followLook(*this, [this](const Look&) { showRunning(running_); });
  subscriptions_.push_back(container.listen(
      runTimeProvider, [this](const std::optional<qint64>&, const std::optional<qint64>& next) {
        showRunning(next.has_value());
      }));
  // running_ is read at the click, so toggle gets the state shown at that moment, not the one from
  // construction.
  connect(this, &QAbstractButton::clicked, this, [this, toggle] { toggle(running_); });
}

void QuickConnectButton::showRunning(bool running) {
  running_ = running;
  setText(running ? appMessages().disconnecting() : appMessages().openConnect());
  setAccessibleName(text());
  update();
}

void QuickConnectButton::paintEvent(QPaintEvent*) {
  const Look look = lookOf(*this);
  // Running: white on a fixed red; stopped: the primary button colours.
  const QColor ink = running_ ? QColor(Qt::white) : look.color(&ColorScheme::onPrimary);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(running_ ? QColor(0xD3, 0x2F, 0x2F) : look.color(&ColorScheme::primary));
  painter.drawRoundedRect(QRectF(rect()), 14, 14);
  // Alpha 51 of 255 lays a 20 % white veil over the button, the same for focus and press.
  if (hasFocus() || isDown()) {
    painter.setBrush(QColor(255, 255, 255, 51));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
  }
  QFont font = this->font();
  font.setPixelSize(qRound(18 * look.textScale));
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // Room for the label: the width less 16 px on both sides, the 26 px icon and the 8 px gap. At
  // 240 px that leaves 174 px; the max keeps a very narrow button from asking for a negative
  // width.
  const QString label =
      metrics.elidedText(text(), Qt::ElideRight, std::max(0, width() - 32 - 26 - 8));
  const int content = 26 + 8 + metrics.horizontalAdvance(label);
  // Centres icon and label as one block, at least 16 px from the left edge: a 100 px label at
  // width 240 gives content 134 and left 53.
  const int left = std::max(16, (width() - content) / 2);
  const char32_t icon = running_ ? DashboardIcons::stop : DashboardIcons::power;
  painter.drawPixmap(left, (height() - 26) / 2, MaterialIcon::pixmap(icon, ink, 26));
  painter.setPen(ink);
  painter.drawText(QRect(left + 34, 0, width() - left - 34, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, label);
}
