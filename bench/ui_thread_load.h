#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <ctime>

// Runs the event loop for a while.
inline void spinEventLoop(std::chrono::milliseconds duration) {
  QEventLoop loop;
  QTimer::singleShot(duration, &loop, &QEventLoop::quit);
  loop.exec();
}

// What the UI thread spends while it waits: its CPU time, and the longest gap between the ticks
// of a heartbeat (the longest slice in which the loop could not run anything else).
class UiThreadLoad {
 public:
  explicit UiThreadLoad(bool heartbeat, int intervalMs = 1) : cpuStart_(threadCpuNanoseconds()) {
    heartbeat_.setTimerType(Qt::PreciseTimer);
    heartbeat_.setInterval(intervalMs);
    QObject::connect(&heartbeat_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      const qint64 gap = now - lastTick_;
      longestGap_ = std::max(longestGap_, gap);
      if (gap > 10'000'000) ++gapsOver10ms_;
      lastTick_ = now;
      // The thread's own CPU time between ticks: work of this thread, not preemption.
      const qint64 cpu = threadCpuNanoseconds();
      longestCpuSlice_ = std::max(longestCpuSlice_, cpu - lastCpu_);
      lastCpu_ = cpu;
    });
    clock_.start();
    if (heartbeat) heartbeat_.start();
  }
  double cpuMs() const { return double(threadCpuNanoseconds() - cpuStart_) / 1e6; }
  double longestGapMs() const { return double(longestGap_) / 1e6; }
  int gapsOver10ms() const { return gapsOver10ms_; }
  double longestCpuSliceMs() const { return double(longestCpuSlice_) / 1e6; }

 private:
  static qint64 threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  }

  QTimer heartbeat_;
  QElapsedTimer clock_;
  qint64 lastTick_ = 0;
  qint64 longestGap_ = 0;
  int gapsOver10ms_ = 0;
  qint64 cpuStart_;
  qint64 lastCpu_ = cpuStart_;
  qint64 longestCpuSlice_ = 0;
};
