/*
 * Runs malloc_trim on a pool thread, repeatedly on a coarse timer and once early after
 * construction.
 */
#include "platform/freed_memory_return.h"

#include <malloc.h>

#include <QtConcurrent>

FreedMemoryReturn::FreedMemoryReturn(std::chrono::milliseconds interval,
                                     std::chrono::milliseconds first, QObject* parent)
    : QObject(parent) {
  timer_.setInterval(interval);
  timer_.setTimerType(Qt::VeryCoarseTimer);
  connect(&timer_, &QTimer::timeout, this, &FreedMemoryReturn::returnFreedMemory);
  timer_.start();
  QTimer::singleShot(first, this, &FreedMemoryReturn::returnFreedMemory);
}

void FreedMemoryReturn::returnFreedMemory() {
  if (running_) return;
  running_ = true;
  // The continuation runs in this object's thread, so running_ needs no lock; until then, timer
  // ticks are skipped rather than queued.
  QtConcurrent::run([] { malloc_trim(0); }).then(this, [this] { running_ = false; });
}
