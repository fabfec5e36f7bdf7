#pragma once

#include "panel/user_info.h"

// The answer of the user-information endpoint.
struct UserInfoResponse {
  UserInfo data;
  QUORVANE_RECORD(UserInfoResponse, data)

  // From the whole answer body; its "data" must be an object.
  static UserInfoResponse fromBody(const Json& body);
};
