/*
 * Waits on its own thread for the limit or the destructor's stop request, and interrupts the
 * engine only when the limit passes first.
 */
#include "script/script_watchdog.h"

ScriptWatchdog::ScriptWatchdog(QJSEngine& engine, std::chrono::milliseconds limit)
    : thread_([this, &engine, limit](std::stop_token stop) {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, stop, limit, [] { return false; }) || stop.stop_requested())
          return;
        fired_ = true;
        engine.setInterrupted(true);
      }) {}

ScriptWatchdog::~ScriptWatchdog() {
  thread_.request_stop();
  thread_.join();
}
