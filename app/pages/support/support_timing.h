#pragma once

#include <chrono>

#include "controls/common_message.h"
#include "pages/support/action_gate.h"

// The waits of the support pages; tests shorten them and give their own clock.
struct SupportTiming {
  std::chrono::milliseconds ticketListPoll{15000};
  std::chrono::milliseconds ticketDetailPoll{8000};
  std::chrono::milliseconds trafficRefreshHold{500};
  std::chrono::milliseconds qrCaptureDelay{100};
  MonotonicClock clock = monotonicMicros;
};
