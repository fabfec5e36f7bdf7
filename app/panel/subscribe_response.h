#pragma once

#include "panel/subscribe_info.h"

// The answer of the subscription endpoint.
struct SubscribeResponse {
  SubscribeInfo data;
  QUORVANE_RECORD(SubscribeResponse, data)

  // From the whole answer body; a "data" that is no object gives the empty subscription.
  static SubscribeResponse fromBody(const Json& body);
};
