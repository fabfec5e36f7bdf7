#pragma once

#include <QList>

#include "core/core_event.h"

class CoreEventListener;

// The broadcast of the core's events to the registered listeners, in arrival order. Once
// closed, events and new listeners are ignored.
class CoreEventStream {
 public:
  static CoreEventStream& instance();

  CoreEventStream() = default;
  CoreEventStream(const CoreEventStream&) = delete;
  CoreEventStream& operator=(const CoreEventStream&) = delete;

  void addCoreEvent(const CoreEvent& event);
  void addCoreEventListener(CoreEventListener* listener);
  void removeCoreEventListener(CoreEventListener* listener);
  void closeCoreEventStream();
  bool isClosed() const { return closed_; }

 private:
  void dispatchCoreEvent(const CoreEvent& event);

  bool closed_ = false;
  QList<CoreEventListener*> listeners_;
};
