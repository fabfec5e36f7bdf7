/*
 * Makes ids that rise from call to call within one generator, by combining the clock with a
 * counter that restarts each millisecond.
 */
#include "profiles/snowflake_id_generator.h"

#include <chrono>
#include <stdexcept>
#include <string>

SnowflakeIdGenerator& SnowflakeIdGenerator::instance() {
  static SnowflakeIdGenerator generator;
  return generator;
}

SnowflakeIdGenerator::SnowflakeIdGenerator(Clock clock) : clock_(std::move(clock)) {}

qint64 SnowflakeIdGenerator::systemClock() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

qint64 SnowflakeIdGenerator::nextId() {
  qint64 now = clock_();
  if (now < lastTimestamp_)
    throw std::invalid_argument("Clock moved backwards. Refusing to generate id for " +
                                std::to_string(lastTimestamp_ - now) + " milliseconds");
  if (now == lastTimestamp_) {
    // After 4095 the mask turns 4096 into 0, meaning this millisecond is used up, so the next one
    // is awaited.
    sequence_ = (sequence_ + 1) & kSequenceMask;
    if (sequence_ == 0) now = waitNextMillisecond();
  } else {
    sequence_ = 0;
  }
  lastTimestamp_ = now;
  // One millisecond after the epoch with sequence 0 gives 4194304 + 4096 = 4198400; the next id is
  // 4198401.
  return ((now - kEpochMillis) << 22) | kWorkerBits | sequence_;
}

qint64 SnowflakeIdGenerator::waitNextMillisecond() {
  qint64 now = clock_();
  while (now <= lastTimestamp_) now = clock_();
  return now;
}

qint64 nextId() { return SnowflakeIdGenerator::instance().nextId(); }
