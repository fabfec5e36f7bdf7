#pragma once

#include <chrono>

// The waits of the subscription sync and of the card's update; tests shorten them.
struct SubscriptionTiming {
  std::chrono::milliseconds downloadLimit{12000};  // each download by subscription URL
  std::chrono::milliseconds fetchRetryWait{2000};  // before the second and third fetch
  std::chrono::milliseconds cardSettleWait{50};    // before the card reports its success
};
