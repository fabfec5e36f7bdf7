/*
 * Filters the events of a scroll area's viewport and turns upward scrolling at the top into a
 * pull. wheel decides by the phase of pull_ whether an event is taken or left to the list. letGo
 * ends the pull and, if it armed, starts run, which awaits the refresh and then resets pull_ and
 * the indicator. Two timers of equal length divide the waiting: letGoTimer_ ends a pull that gets
 * no more events, and scrollRest_ keeps an ordinary scroll from turning into a pull.
 */
#include "controls/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "base/app_logger.h"
#include "controls/refresh_indicator.h"

PullToRefresh::PullToRefresh(QAbstractScrollArea& area, Refresh refresh)
    : QObject(&area),
      area_(area),
      refresh_(std::move(refresh)),
      indicator_(new RefreshIndicator(&area)) {
  letGoTimer_.setSingleShot(true);
  letGoTimer_.setInterval(letGoMs);
  connect(&letGoTimer_, &QTimer::timeout, this, &PullToRefresh::letGo);
  scrollRest_.setSingleShot(true);
  scrollRest_.setInterval(letGoMs);
  area.viewport()->installEventFilter(this);
}

int PullToRefresh::wheelStepsToArm(int listHeight) {
  return int(std::ceil(listHeight * RefreshPull::armingShare / pixelsPerWheelStep));
}

bool PullToRefresh::atTop() const {
  const QScrollBar* bar = area_.verticalScrollBar();
  return bar->value() <= bar->minimum();
}

bool PullToRefresh::outerCanScrollUp() const {
  for (QWidget* around = area_.parentWidget(); around; around = around->parentWidget()) {
    const auto* outer = qobject_cast<const QAbstractScrollArea*>(around);
    if (outer && outer->verticalScrollBar()->value() > outer->verticalScrollBar()->minimum())
      return true;
  }
  return false;
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
    indicator_->setListArea(area_.viewport()->geometry());
  } else if (event->type() == QEvent::Wheel && wheel(*static_cast<QWheelEvent*>(event))) {
    event->accept();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

bool PullToRefresh::wheel(const QWheelEvent& event) {
  const QPoint pixels = event.pixelDelta();
  const QPoint angle = event.angleDelta();
  if (angle.y() == 0 && pixels.y() == 0) {
    // A touchpad's scroll ends with an event that moves nothing.
    if (event.phase() != Qt::ScrollEnd || pull_.phase() != RefreshPull::Phase::pulling)
      return false;
    letGo();
    return true;
  }
  // Up is positive: the content would move down, past the top.
  const double dy = !pixels.isNull() ? pixels.y() : angle.y() / 120.0 * pixelsPerWheelStep;
  switch (pull_.phase()) {
    case RefreshPull::Phase::refreshing:
      // While a refresh runs, scrolling up at the top is swallowed; scrolling down still reaches
      // the list.
      return dy > 0 && atTop() && !outerCanScrollUp();
    case RefreshPull::Phase::pulling:
      pull_.pull(dy);
      if (pull_.phase() == RefreshPull::Phase::idle) {
        // Scrolling back down has undone the pull, so the timer must not call letGo for it later.
        letGoTimer_.stop();
        indicator_->retract();
        return true;
      }
      indicator_->showPull(pull_.value());
      if (event.phase() == Qt::ScrollEnd)
        letGo();
      else
        letGoTimer_.start();
      return true;
    case RefreshPull::Phase::idle:
      break;
  }
  // The list scrolls (or tries to, at its top), or the page around it does: the wheel pulls once
  // it has rested.
  if (dy <= 0 || !atTop() || scrollRest_.isActive() || event.phase() == Qt::ScrollEnd ||
      outerCanScrollUp()) {
    // Each event that is left to the list starts the wait anew, so a pull needs 250 ms without
    // scrolling first.
    scrollRest_.start();
    return false;
  }
  indicator_->setListArea(area_.viewport()->geometry());
  pull_.begin(area_.viewport()->height());
  pull_.pull(dy);
  indicator_->showPull(pull_.value());
  letGoTimer_.start();
  return true;
}

void PullToRefresh::letGo() {
  letGoTimer_.stop();
  if (!pull_.release()) {
    indicator_->retract();
    return;
  }
  indicator_->startRefreshing();
  QCoro::Task<> running = run();
  // Dropping the Task does not cancel the work: a QCoro coroutine starts at once and runs on
  // without it.
  Q_UNUSED(running);
}

QCoro::Task<> PullToRefresh::run() {
  // The scroll area may be destroyed during the wait, and this object with it, so members are
  // reached through self afterwards.
  const QPointer<PullToRefresh> self(this);
  QCoro::Task<> refreshing = refresh_();
  try {
    co_await std::move(refreshing);
  } catch (const std::exception& error) {
    // Page loads report their own failures; one that escapes still ends the pull.
    appLog(QStringLiteral("refresh failed: ") + QString::fromUtf8(error.what()), LogLevel::warning);
  }
  if (!self) co_return;
  self->pull_.finish();
  self->indicator_->finishRefreshing();
}
