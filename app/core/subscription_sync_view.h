#pragma once

#include <QCoroTask>

// The side of the home page view that the subscription sync acts on.
class SubscriptionSyncView {
 public:
  virtual ~SubscriptionSyncView() = default;

  // Mounted and not disposed.
  virtual bool isShown() const = 0;
  // The waiting overlay "Getting line..." over the pages.
  virtual void setShowOverlay(bool show) = 0;
  virtual void redraw() = 0;
  // Queues the automatic latency test for a later turn of the event loop.
  virtual void scheduleAutoDelayTest() = 0;
  // Done once the app's start has brought the core up, so that the profile can be stored and
  // applied; the panel's part of a sync runs before, whatever the core does.
  virtual QCoro::Task<> coreStarted() = 0;
};
