/*
 * Loads the panel's notices when first shown and scrolls the chosen one through a pill-shaped
 * strip. The marquee label holds the text, and whether that text is empty decides the height, the
 * painting, the scrolling and the reaction to a tap. Control runs from the first show event to the
 * load, then through a zero timer to the start of an endless animation, whose value moves the
 * marquee. Changes of the application's state pause and resume that animation.
 */
#include "pages/proxy/notice_banner.h"

#include <QGuiApplication>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "controls/look_bindings.h"
#include "controls/look_follower.h"
#include "controls/material_icon.h"
#include "controls/theme.h"
#include "pages/proxy/dashboard_icons.h"
#include "pages/proxy/marquee_text.h"
#include "pages/proxy/panel_notice.h"

namespace {

constexpr int kPillHeight = 34;
// The 6 at the bottom is free space under the pill: a visible banner is 34 + 0 + 6 = 40 high.
constexpr QMargins kPadding{4, 0, 4, 6};

QColor withOpacity(quint32 argb, double opacity) {
  QColor color = QColor::fromRgba(argb);
  color.setAlphaF(float(opacity));
  return color;
}

bool isDark(const ColorScheme& scheme) { return scheme.brightness == Brightness::dark; }

}  // namespace

NoticeBanner::NoticeBanner(std::function<QCoro::Task<Json>()> fetchNotices,
                           std::function<void()> open, QWidget* parent)
    : QWidget(parent),
      fetchNotices_(std::move(fetchNotices)),
      open_(std::move(open)),
      marquee_(new MarqueeText(this)) {
  setObjectName(QStringLiteral("noticeBanner"));
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPadding.left(), kPadding.top(), kPadding.right() + 10,
                          kPadding.bottom());
  row->setSpacing(0);
  auto* icon = new QLabel(this);
  bindIcon(*icon, DashboardIcons::announcement, &ColorScheme::primary, 14);
  icon->setContentsMargins(10, 0, 10, 0);
  auto* separator = new QFrame(this);
  separator->setFixedSize(1, 16);
  auto* chevron = new QLabel(this);
  followLook(*this, [this, separator, chevron](const Look& look) {
    const ColorScheme& scheme = look.scheme;
    separator->setStyleSheet(
        QStringLiteral("background: %1;")
            .arg(withOpacity(scheme.outlineVariant, look.isDark() ? 0.35 : 0.28)
                     .name(QColor::HexArgb)));
    QFont font = marquee_->font();
    font.setPixelSize(qRound(12 * look.textScale));
    font.setWeight(QFont::Medium);
    marquee_->setFont(font);
    marquee_->setColor(look.color(&ColorScheme::onSurfaceVariant));
    chevron->setPixmap(
        MaterialIcon::icon(DashboardIcons::chevron, withOpacity(scheme.onSurfaceVariant, 0.45), 16)
            .pixmap(16));
  });
  row->addWidget(icon);
  row->addWidget(separator);
  row->addSpacing(2);
  row->addWidget(marquee_, 1);
  row->addWidget(chevron);
  // The animation yields a fraction of one round, from 0 to 1; the distance in pixels is given to
  // the marquee separately, so a new text changes the distance and duration but not these bounds.
  scroll_.setStartValue(0.0);
  scroll_.setEndValue(1.0);
  scroll_.setLoopCount(-1);
  connect(&scroll_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { marquee_->setOffset(value.toDouble()); });
  // Takes no room in the layout until load has found a text.
  setFixedHeight(0);
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          &NoticeBanner::handleAppStateChange);
}

void NoticeBanner::handleAppStateChange(Qt::ApplicationState state) {
  if (state == Qt::ApplicationActive) {
    // Resumes a paused scroll but leaves a stopped one alone, so a banner without a text does not
    // start moving when the app comes to the front.
    if (scroll_.state() == QAbstractAnimation::Paused) scroll_.resume();
  } else if (scroll_.state() == QAbstractAnimation::Running) {
    scroll_.pause();
  }
}

const QString& NoticeBanner::text() const { return marquee_->text(); }

void NoticeBanner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Set on the first show, so hiding and showing the banner again does not fetch again.
  if (std::exchange(started_, true)) return;
  // The coroutine starts at once and runs on after this local task object is destroyed.
  auto run = load();
}

QCoro::Task<> NoticeBanner::load() {
  const QPointer<NoticeBanner> self(this);
  std::optional<PanelNotice> notice;
  // A failed fetch leaves the notice empty and ends like an answer without a fitting notice: the
  // banner stays collapsed.
  try {
    notice = dashboardNotice(co_await fetchNotices_());
  } catch (...) {
  }
  // The widget may have been destroyed during the fetch; no member may be touched before this
  // test.
  if (!self) co_return;
  loading_ = false;
  const QString text = notice ? noticeBannerText(*notice) : QString();
  marquee_->setText(text);
  setFixedHeight(text.isEmpty() ? 0 : kPillHeight + kPadding.top() + kPadding.bottom());
  // Runs from the event loop after this change of text and height, and is dropped if the banner is
  // destroyed first, since the banner is the timer's context object.
  if (!text.isEmpty()) QTimer::singleShot(0, this, &NoticeBanner::startMarquee);
}

void NoticeBanner::startMarquee() {
  if (text().isEmpty()) return;
  // One round covers the text and the gap behind it. The period is derived from this distance, so
  // both are set while the animation is stopped, and the start begins again at 0.
  const double distance = marquee_->textWidth() + MarqueeText::gap;
  if (distance <= 0) return;
  scroll_.stop();
  marquee_->setTravelDistance(distance);
  scroll_.setDuration(marqueePeriodMs(distance));
  scroll_.start();
}

void NoticeBanner::paintEvent(QPaintEvent*) {
  if (text().isEmpty()) return;
  const ColorScheme scheme = themeSchemeOf(*this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Moved in by half a pixel so that the one-pixel outline lies on whole pixels and is not cut off
  // at the edges.
  const QRectF pill = QRectF(rect().marginsRemoved(kPadding)).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.2), 1));
  painter.setBrush(withOpacity(scheme.surfaceContainerHighest, isDark(scheme) ? 0.92 : 0.96));
  painter.drawRoundedRect(pill, kPillHeight / 2.0, kPillHeight / 2.0);
}

void NoticeBanner::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged out of the banner before its release does not count as a tap.
  if (event->button() == Qt::LeftButton && !text().isEmpty() &&
      rect().contains(event->position().toPoint()) && open_)
    open_();
}
