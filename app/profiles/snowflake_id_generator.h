#pragma once

#include <QtGlobal>
#include <functional>

// Makes positive 64-bit ids: milliseconds since 2024-01-01T00:00:00Z from bit 22 up, the worker
// number 1 in bits 12 to 21, and a sequence within the millisecond in bits 0 to 11. One
// generator belongs to one thread; it takes no lock.
class SnowflakeIdGenerator {
 public:
  static constexpr qint64 kEpochMillis = 1704067200000;
  static constexpr qint64 kWorkerBits = 0x1000;
  static constexpr qint64 kSequenceMask = 0xfff;

  using Clock = std::function<qint64()>;  // milliseconds since 1970-01-01T00:00:00Z

  // The generator of the UI thread.
  static SnowflakeIdGenerator& instance();

  explicit SnowflakeIdGenerator(Clock clock = systemClock);

  // Throws std::invalid_argument when the clock went back behind the last id made.
  qint64 nextId();

  static qint64 systemClock();

 private:
  qint64 waitNextMillisecond();

  Clock clock_;
  qint64 lastTimestamp_ = -1;
  qint64 sequence_ = 0;
};

// A new id from the UI thread's generator.
qint64 nextId();
