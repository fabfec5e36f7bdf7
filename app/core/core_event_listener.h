#pragma once

#include <QString>

#include "model/delay.h"
#include "model/tracker_info.h"
#include "base/log.h"

// Receives the core's events, one handler per event type, on the UI thread.
class CoreEventListener {
 public:
  virtual ~CoreEventListener() = default;

  virtual void handleCoreLogEvent(const Log& log) = 0;
  virtual void handleCoreDelayEvent(const Delay& delay) = 0;
  virtual void handleCoreRequestEvent(const TrackerInfo& trackerInfo) = 0;
  virtual void handleCoreLoadedEvent(const QString& providerName) = 0;
  virtual void handleCoreCrashEvent(const QString& message) = 0;
};
