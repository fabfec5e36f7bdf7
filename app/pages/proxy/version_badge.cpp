/*
 * Draws a rounded badge and tells a long press from a tap for the detector. A left press starts
 * the one-shot timer hold_; if it fires before the release, the detector gets longPress, otherwise
 * a release inside the badge counts as a tap. The flag held_ carries that decision from the timer
 * to the release.
 */
#include "pages/proxy/version_badge.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include "controls/look.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "pages/proxy/proxy_page_icons.h"

namespace {

// These measures are shared by sizeHint and paintEvent; the two must agree, or the text would no
// longer fit the badge.
constexpr int kIcon = 20;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 8;
constexpr int kIconGap = 8;

// Used for measuring and for painting, so that the width asked for matches the text drawn.
QFont badgeFont(QFont font, double textScale) {
  font.setPixelSize(qRound(18 * textScale));
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

VersionBadge::VersionBadge(const QString& version, MultiTapDetector::Clock clock,
                           std::function<void()> onMultiTap, QWidget* parent)
    : QWidget(parent), text_(u'V' + version), detector_(std::move(clock), std::move(onMultiTap)) {
  setObjectName(QStringLiteral("versionBadge"));
  setAccessibleName(text_);
  hold_.setSingleShot(true);
  // The hold time comes from the platform's style hints, so it matches long presses elsewhere.
  hold_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
  connect(&hold_, &QTimer::timeout, this, [this] {
    // Marks the press as used up, so that its release does not count as a tap too.
    held_ = true;
    detector_.longPress();
  });
}

QSize VersionBadge::sizeHint() const {
  const QFontMetrics metrics(badgeFont(font(), lookOf(*this).textScale));
  // A 100 px wide text gives 32 + 20 + 8 + 100 = 160 px. The height follows the taller of icon and
  // text, so a large text scale makes the badge grow.
  return QSize(2 * kPaddingX + kIcon + kIconGap + metrics.horizontalAdvance(text_),
               2 * kPaddingY + qMax(kIcon, metrics.height()));
}

void VersionBadge::paintEvent(QPaintEvent* event) {
  Q_UNUSED(event);
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor surface = QColor::fromRgba(scheme.surface);
  surface.setAlphaF(0.85f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(surface);
  painter.drawRoundedRect(QRectF(rect()), 30, 30);
  const QColor text = QColor::fromRgba(scheme.onSurface);
  const QRect icon(kPaddingX, (height() - kIcon) / 2, kIcon, kIcon);
  painter.drawPixmap(
      icon, MaterialIcon::icon(proxyPageIcons::version, QColor::fromRgba(scheme.primary), kIcon)
                .pixmap(icon.size()));
  painter.setPen(text);
  painter.setFont(badgeFont(font(), lookOf(*this).textScale));
  // The text starts at 16 + 20 + 8 = 44 px, right after the icon and its gap.
  painter.drawText(rect().adjusted(kPaddingX + kIcon + kIconGap, 0, -kPaddingX, 0),
                   Qt::AlignVCenter | Qt::AlignLeft, text_);
}

void VersionBadge::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to the base class and neither start the timer nor touch held_.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  held_ = false;
  hold_.start();
}

void VersionBadge::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // Stopped before the check, so the timer cannot report a long press after the button is up.
  hold_.stop();
  if (!held_ && rect().contains(event->position().toPoint())) detector_.tap();
  held_ = false;
}
