/*
 * Shows banners side by side and moves between them by timer or by drag. The pager keeps the
 * current page and the time of the next advance; drag_ holds the finger's offset and slide_ the
 * progress of a move, and place() turns these into banner positions. A move goes through moveBy(),
 * which starts the slide, and only its end reaches moved(), which commits the page and arms the
 * timer again. A press stops the timer until the release or the slide after it.
 */
#include "controls/banner_carousel.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>

#include "controls/banner_image.h"
#include "controls/carousel_dots.h"
#include "controls/external_link.h"
#include "controls/theme.h"

namespace {

constexpr int kCornerRadius = 12;
// Room below the banner for its shadow.
constexpr int kShadowRoom = 10;
constexpr int kSlideMs = 800;
// A press that moves less than this is a tap.
constexpr double kTapSlop = 6;

QEasingCurve slideCurve() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.4, 0), QPointF(0.2, 1), QPointF(1, 1));
  return curve;
}

}  // namespace

BannerCarousel::BannerCarousel(QList<CarouselItem> items, int screenWidth, Services services,
                               QWidget* parent)
    : QWidget(parent),
      items_(std::move(items)),
      services_(std::move(services)),
      bannerHeight_(bannerHeightFor(screenWidth)),
      pager_(int(items_.size()), services_.now()) {
  setObjectName(QStringLiteral("bannerCarousel"));
  setFixedHeight(bannerHeight_ + kShadowRoom);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  for (const CarouselItem& item : items_) {
    auto* banner = new BannerImage(item.carouselImages, bannerHeight_, this);
    banner->setCornerRadius(kCornerRadius);
    // Presses go through to the carousel, which tells taps from drags itself.
    banner->setAttribute(Qt::WA_TransparentForMouseEvents);
    banners_ << banner;
  }
  // With fewer than two pages dots_ stays unset, so each use of it is guarded.
  if (pager_.count() >= 2) dots_ = new CarouselDots(pager_.count(), this);
  slide_.setDuration(kSlideMs);
  slide_.setEasingCurve(slideCurve());
  // The start value is left to moveBy(), as a drag may already have covered part of the way.
  slide_.setEndValue(1.0);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this] { place(); });
  connect(&slide_, &QVariantAnimation::finished, this, [this] { moved(target_); });
  advance_.setSingleShot(true);
  connect(&advance_, &QTimer::timeout, this, [this] {
    // A running slide is left alone; its end arms the timer anew.
    if (pager_.nextAdvanceAt() && slide_.state() != QAbstractAnimation::Running) moveBy(1);
  });
  armAdvance();
}

int BannerCarousel::bannerHeightFor(int screenWidth) { return screenWidth >= 400 ? 180 : 130; }

void BannerCarousel::moveBy(int delta) {
  const int page = pager_.pageAfter(delta);
  if (page == pager_.current() && drag_ == 0) return;
  target_ = page;
  direction_ = delta > 0 ? 1 : -1;
  slide_.stop();
  // Picks up where the finger left off: a drag of 120 on a width of 400 starts the slide at 0.3.
  // The lower bound of 1 avoids dividing by zero before layout.
  slide_.setStartValue(std::abs(drag_) / std::max(1, width()));
  drag_ = 0;
  slide_.start();
}

void BannerCarousel::moved(int page) {
  pager_.moveTo(page, services_.now());
  direction_ = 0;
  if (dots_) dots_->setCurrent(pager_.current());
  place();
  armAdvance();
}

void BannerCarousel::armAdvance() {
  const auto due = pager_.nextAdvanceAt();
  if (!due) {
    advance_.stop();
    return;
  }
  // A time already past becomes 0, so the advance comes on the next turn of the event loop.
  advance_.start(int(std::max<qint64>(0, *due - services_.now())));
}

void BannerCarousel::place() {
  const int w = width();
  // Hiding all of them first means only the one or two banners placed below remain visible.
  for (BannerImage* banner : banners_) banner->hide();
  if (banners_.isEmpty()) return;
  const auto put = [&](int page, double x) {
    BannerImage* banner = banners_[page];
    banner->setGeometry(int(std::lround(x)), 0, w, bannerHeight_);
    banner->show();
  };
  const int current = pager_.current();
  if (slide_.state() == QAbstractAnimation::Running) {
    const double t = slide_.currentValue().toDouble();
    // Both banners move together, one width apart: going forward at t = 0.25 on a width of 400,
    // the current one is at -100 and the target at 300.
    put(current, -direction_ * t * w);
    if (target_ != current) put(target_, direction_ * (1 - t) * w);
  } else {
    put(current, drag_);
    // A drag to the left uncovers the next page on the right: at drag_ = -100 and width 400 the
    // neighbour sits at 300.
    const int neighbour = pager_.pageAfter(drag_ < 0 ? 1 : -1);
    if (drag_ != 0 && neighbour != current) put(neighbour, drag_ < 0 ? drag_ + w : drag_ - w);
  }
  if (dots_) {
    dots_->move((w - dots_->width()) / 2, bannerHeight_ - 12 - dots_->height());
    dots_->raise();
  }
  update();
}

void BannerCarousel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void BannerCarousel::paintEvent(QPaintEvent*) {
  if (banners_.isEmpty()) return;
  const bool dark = themeSchemeOf(*this).brightness == Brightness::dark;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // A soft shadow: rings that fade outward, 2 down.
  const double opacity = dark ? 0.3 : 0.1;
  const QRectF box = QRectF(0, 2, width(), bannerHeight_);
  // The rings overlap, so the shade adds up towards the banner. Each has an alpha of 6 in the
  // light theme (255 * 0.1 / 4, cut to a whole number) and 19 in the dark one.
  for (int ring = 4; ring >= 1; --ring) {
    painter.setBrush(QColor(0, 0, 0, int(255 * opacity / 4)));
    painter.drawRoundedRect(box.adjusted(-ring, -ring / 2.0, ring, ring), kCornerRadius + ring,
                            kCornerRadius + ring);
  }
}

void BannerCarousel::mousePressEvent(QMouseEvent* event) {
  // A press during a slide leaves pressX_ unset, so its moves and its release are ignored as well.
  if (event->button() != Qt::LeftButton || slide_.state() == QAbstractAnimation::Running) return;
  pressX_ = event->position().x();
  pager_.setTouched(true, services_.now());
  advance_.stop();
}

void BannerCarousel::mouseMoveEvent(QMouseEvent* event) {
  if (!pressX_ || !pager_.loops()) return;
  // Held to one width either way, since only the direct neighbour is placed beside the current
  // banner.
  drag_ = std::clamp(event->position().x() - *pressX_, -double(width()), double(width()));
  place();
}

void BannerCarousel::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressX_ || event->button() != Qt::LeftButton) return;
  const double moved = event->position().x() - *pressX_;
  pressX_.reset();
  pager_.setTouched(false, services_.now());
  // Judged by the distance from the press and not by drag_, which stays 0 when the pager doesn't
  // loop.
  if (std::abs(moved) < kTapSlop) {
    drag_ = 0;
    place();
    // value() gives a default item for an index outside the list, where operator[] would not allow
    // one.
    const QString link = items_.value(pager_.current()).carouselAddress;
    if (!link.isEmpty()) openBannerLink(link, services_.showError);
  } else if (std::abs(drag_) > width() / 5.0) {
    moveBy(drag_ < 0 ? 1 : -1);
    // Skips arming the timer here, because moved() does so when the slide ends.
    return;
  } else {
    drag_ = 0;
    place();
  }
  armAdvance();
}
