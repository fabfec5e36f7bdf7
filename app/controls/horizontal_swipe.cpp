/*
 * Filters the events of watched widgets and reports a page turn once a drag or a sideways scroll
 * has covered the distance. Drags and scrolls share one flag that blocks a second turn, and it is
 * cleared by a new press, by the release or by a pause in scrolling.
 */
#include "controls/horizontal_swipe.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <cstdlib>

namespace {

// Sideways scrolls further apart than this start a new gesture.
constexpr qint64 kWheelPauseMs = 300;

}  // namespace

HorizontalSwipe::HorizontalSwipe(std::function<void(int direction)> onSwipe, QObject* parent)
    : QObject(parent), onSwipe_(std::move(onSwipe)) {}

void HorizontalSwipe::watch(QWidget* widget) { widget->installEventFilter(this); }

void HorizontalSwipe::turn(int direction) {
  turned_ = true;
  if (onSwipe_) onSwipe_(direction);
}

bool HorizontalSwipe::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::LeftButton) {
        pressedAt_ = press->globalPosition().toPoint();
        turned_ = false;
      }
      break;
    }
    case QEvent::MouseMove: {
      const auto* move = static_cast<QMouseEvent*>(event);
      if (!pressedAt_ || turned_ || !(move->buttons() & Qt::LeftButton)) break;
      const QPoint travel = move->globalPosition().toPoint() - *pressedAt_;
      // A travel of (-60, 20) turns, as 60 reaches 56 and exceeds 40; (-60, 30) does not, as 60 is
      // not more than 60.
      if (std::abs(travel.x()) >= distance && std::abs(travel.x()) > 2 * std::abs(travel.y())) {
        turn(travel.x() < 0 ? -1 : 1);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      pressedAt_.reset();
      // A drag that turned the page is no click on what lies under it.
      if (turned_) {
        turned_ = false;
        return true;
      }
      break;
    case QEvent::Wheel: {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      // Without pixel deltas the angle is halved, so a wheel notch of 120 counts as 60 and turns a
      // page by itself.
      const QPoint delta =
          wheel->pixelDelta().isNull() ? wheel->angleDelta() / 2 : wheel->pixelDelta();
      if (std::abs(delta.x()) <= std::abs(delta.y())) break;
      const qint64 now = QDateTime::currentMSecsSinceEpoch();
      // The pause is measured from the last sideways event, so a long scroll that keeps sending
      // events remains one gesture.
      if (now - wheelAt_ > kWheelPauseMs) {
        wheel_ = 0;
        turned_ = false;
      }
      wheelAt_ = now;
      if (!turned_) {
        wheel_ += delta.x();
        // Content moving left (a swipe to the left) scrolls with a negative delta.
        if (std::abs(wheel_) >= distance) turn(wheel_ < 0 ? -1 : 1);
      }
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
