#pragma once

#include "model/delay.h"
#include "state/notifier.h"

// Latency results by test URL and proxy name.
class DelayDataSourceNotifier : public Notifier<DelayMap> {
 public:
  // Stores the measured value as it is (0 while a test runs, -1 when it failed); a result equal
  // to the stored one changes nothing.
  void updateDelay(const Delay& delay);
};
