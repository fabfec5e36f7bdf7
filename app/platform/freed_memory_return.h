#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

// Hands memory that the allocator keeps after it was freed back to the system, now and then, on
// a worker thread: the free pages inside the heap and the worker threads' arenas, which the
// allocator alone gives back only from the heap's top. The first time comes soon after start,
// once start-up's passing allocations (stored data read, the first set-up) are freed.
class FreedMemoryReturn : public QObject {
 public:
  explicit FreedMemoryReturn(std::chrono::milliseconds interval = std::chrono::minutes(1),
                             std::chrono::milliseconds first = std::chrono::seconds(3),
                             QObject* parent = nullptr);

 private:
  void returnFreedMemory();

  QTimer timer_;
  bool running_ = false;
};
