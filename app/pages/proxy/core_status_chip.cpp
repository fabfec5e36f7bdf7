/*
 * Shows the core's state as a pill with a mark, an optional status text and the version. Two
 * listeners copy the connection status and the starting flag into members, then ask for a new size
 * and a repaint. sizeHint() and paintEvent() measure with the same font and the same gaps, so a
 * change to one has to be made in the other.
 */
#include "pages/proxy/core_status_chip.h"

#include <QPainter>

#include "controls/look_bindings.h"
#include "controls/material_icon.h"
#include "l10n/message_catalogue.h"
#include "model/runtime_providers.h"
#include "pages/proxy/dashboard_icons.h"

namespace {

// Eleven pixels at scale 1, rounded to whole pixels: a scale of 1.3 gives 14.3 and so 14.
QFont labelFont(const QFont& base, double textScale) {
  QFont font = base;
  font.setPixelSize(qRound(11 * textScale));
  font.setWeight(QFont::Medium);
  return font;
}

}  // namespace

CoreStatusChip::CoreStatusChip(ProviderContainer& container, QString version, QWidget* parent)
    : QAbstractButton(parent),
      version_(std::move(version)),
      status_(container.read(coreStatusProvider)),
      starting_(container.read(coreStartingProvider)) {
  setObjectName(QStringLiteral("coreStatusChip"));
  bindToolTip(*this, &AppMessages::coreStatus);
  bindAccessibleName(*this, &AppMessages::coreStatus);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(36);
  subscriptions_.push_back(
      container.listen(coreStatusProvider, [this](CoreStatus, CoreStatus next) {
        status_ = next;
        // The status text changes the chip's width, so the layout has to ask for the size again; a
        // repaint alone would keep the old one.
        updateGeometry();
        update();
      }));
  subscriptions_.push_back(container.listen(coreStartingProvider, [this](bool, bool next) {
    starting_ = next;
    updateGeometry();
    update();
  }));
}

// The starting flag counts only while connected; a disconnected core is shown as such even if the
// flag is set.
bool CoreStatusChip::isBusy() const {
  return status_ == CoreStatus::connecting || (status_ == CoreStatus::connected && starting_);
}

QString CoreStatusChip::statusText() const {
  switch (status_) {
    case CoreStatus::connecting:
      return appMessages().connecting();
    case CoreStatus::disconnected:
      return appMessages().disconnected();
    case CoreStatus::connected:
      if (starting_) return appMessages().coreStarting();
      // A connected core that has finished starting has no status text, leaving the mark and the
      // version.
      break;
  }
  return QString();
}

QSize CoreStatusChip::sizeHint() const {
  const QFontMetrics metrics(labelFont(font(), lookOf(*this).textScale));
  const QString status = statusText();
  const int text = (status.isEmpty() ? 0 : metrics.horizontalAdvance(status) + 4) +
                   metrics.horizontalAdvance(QStringLiteral("V") + version_);
  // Left padding, mark, gap, text and right padding. A status 60 wide and a version 40 wide give a
  // text of 60 + 4 + 40 = 104 and a chip 146 wide.
  return {12 + 14 + 4 + text + 12, 36};
}

void CoreStatusChip::paintEvent(QPaintEvent*) {
  const Look look = lookOf(*this);
  const ColorScheme& scheme = look.scheme;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor border = QColor::fromRgba(scheme.outlineVariant);
  border.setAlphaF(0.4F);
  painter.setPen(QPen(border, 1));
  painter.setBrush(QColor::fromRgba(scheme.surface));
  // A radius of 18 is half the fixed height of 36, which rounds the ends fully.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
  const QColor muted = QColor::fromRgba(scheme.onSurfaceVariant);
  const QRect mark(12, (height() - 14) / 2, 14, 14);
  if (isBusy()) {
    painter.setPen(QPen(muted, 2));
    painter.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: from the top, 270 degrees counter-clockwise, leaving
    // the upper right quarter open. The inset of 1 keeps the 2-pixel pen inside the mark.
    painter.drawArc(mark.adjusted(1, 1, -1, -1), 90 * 16, 270 * 16);
  } else {
    const bool up = status_ == CoreStatus::connected;
    const QColor color = QColor::fromRgba(up ? scheme.primary : scheme.error);
    painter.drawPixmap(
        mark.topLeft(),
        MaterialIcon::icon(up ? DashboardIcons::connected : DashboardIcons::disconnected, color, 14)
            .pixmap(14));
  }
  const QFont font = labelFont(this->font(), look.textScale);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // right() is the last column inside the mark, 25, so the text starts at 29, within the 30 pixels
  // that sizeHint() counts before it.
  int x = mark.right() + 4;
  const QString status = statusText();
  if (!status.isEmpty()) {
    painter.setPen(status_ == CoreStatus::disconnected ? QColor::fromRgba(scheme.error) : muted);
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, status);
    x += metrics.horizontalAdvance(status) + 4;
  }
  // Set again because the status text may have been drawn in the error colour; the version stays
  // muted in every state.
  painter.setPen(muted);
  painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("V") + version_);
}
