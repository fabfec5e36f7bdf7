/*
 * Draws one dot per page and animates the change between two of them. setCurrent records the old
 * and new page and restarts a run from 0 to 1; each step of it asks for a repaint, and paintEvent
 * turns the progress into a size and colour for both dots.
 */
#include "controls/carousel_dots.h"

#include <QPainter>

#include "controls/theme.h"

namespace {

constexpr int kSlot = 18;
constexpr double kSmall = 8;
constexpr double kLarge = 10;

QColor mix(const QColor& from, const QColor& to, double t) {
  return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                          float(from.greenF() + (to.greenF() - from.greenF()) * t),
                          float(from.blueF() + (to.blueF() - from.blueF()) * t),
                          float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

}  // namespace

CarouselDots::CarouselDots(int count, QWidget* parent) : QWidget(parent), count_(count) {
  setObjectName(QStringLiteral("carouselDots"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  change_.setDuration(300);
  change_.setStartValue(0.0);
  change_.setEndValue(1.0);
  connect(&change_, &QVariantAnimation::valueChanged, this, [this] { update(); });
  resize(sizeHint());
}

void CarouselDots::setCurrent(int index) {
  // Without this, a repeated index would make previous_ equal current_ and replay the growth of a
  // dot already large.
  if (index == current_) return;
  previous_ = current_;
  current_ = index;
  // start() does nothing on a running animation, so a change in mid-run has to stop it first to
  // begin again at 0.
  change_.stop();
  change_.start();
}

QSize CarouselDots::sizeHint() const { return {count_ * kSlot, kSlot}; }

void CarouselDots::paintEvent(QPaintEvent*) {
  const double t =
      change_.state() == QAbstractAnimation::Running ? change_.currentValue().toDouble() : 1.0;
  const QColor primary = QColor::fromRgba(themeSchemeOf(*this).primary);
  const QColor other(255, 255, 255, 178);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < count_; ++i) {
    // The current dot grows as the previous one shrinks: at t 0.5 both weigh 0.5 and are 9 wide.
    // current_ is tested first, so the initial state, where both are 0, gives a full dot.
    const double weight = i == current_ ? t : i == previous_ ? 1 - t : 0;
    const double side = kSmall + (kLarge - kSmall) * weight;
    const QPointF centre(i * kSlot + kSlot / 2.0, kSlot / 2.0);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawEllipse(centre + QPointF(0, 1), side / 2 + 1, side / 2 + 1);
    painter.setBrush(mix(other, primary, weight));
    painter.drawEllipse(centre, side / 2, side / 2);
  }
}
