/*
 * Lets one coroutine wait for a reply or a time limit, whichever comes first; both wake it through
 * resumeWaiter(), and await_resume() tells them apart by whether the slot is still open.
 */
#include "core/private/reply_slot.h"

void ReplySlot::complete(std::optional<ActionResult> value) {
  if (!open_) return;
  open_ = false;
  value_ = std::move(value);
  resumeWaiter();
}

void ReplySlot::resumeWaiter() {
  // Emptied before resuming, so a late second wake-up finds no handle to resume.
  if (const auto waiter = std::exchange(waiter_, {})) waiter.resume();
}

void ReplySlot::Awaiter::await_suspend(std::coroutine_handle<> waiter) {
  slot->waiter_ = waiter;
  timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  ReplySlot* const target = slot;
  QObject::connect(timer.get(), &QTimer::timeout, [target] { target->resumeWaiter(); });
  timer->start(limit);
}

std::optional<ActionResult> ReplySlot::Awaiter::await_resume() {
  // Resumed from the timer's own signal: let the loop free it.
  if (timer) {
    timer->stop();
    timer.release()->deleteLater();
  }
  if (slot->open_) return std::nullopt;
  return std::exchange(slot->value_, std::nullopt);
}
