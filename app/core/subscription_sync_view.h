#pragma once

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
};
