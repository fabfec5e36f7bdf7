#pragma once

#include <chrono>

// The bounds of every wait on the core. Tests shorten them; the app uses the defaults.
struct CoreTiming {
  // A request waits this long for the core to be connected before it gives up unsent.
  std::chrono::milliseconds connectionWait{10'000};
  // The reply limit of a request that names none.
  std::chrono::milliseconds requestTimeout{180'000};
  // The reply limit of a delay test.
  std::chrono::milliseconds delayTestTimeout{6'000};
  // A started core must connect within this time.
  std::chrono::milliseconds firstConnectionWait{15'000};
  // The steps of its start (getIsInit, initClash, startListener) get this long to answer, and
  // stopListener the stop's: a core that does not answer them is ended.
  std::chrono::milliseconds startAnswerWait{30'000};
  std::chrono::milliseconds stopAnswerWait{5'000};
  // A stop with waiting gives the core this long to end its connection.
  std::chrono::milliseconds stopWait{5'000};
  // At exit the core's process gets this long to end after SIGTERM, and again after SIGKILL;
  // both fit in the exit's 3 s watchdog.
  std::chrono::milliseconds shutdownWait{1'200};
};
