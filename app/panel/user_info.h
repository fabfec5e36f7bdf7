#pragma once

#include <QString>

#include "base/record.h"

// The signed-in user as the panel sends it; amounts in cents.
struct UserInfo {
  QString email;
  qint64 balance = 0;
  qint64 commissionBalance = 0;
  QUORVANE_RECORD(UserInfo, email, balance, (commissionBalance, "commission_balance"))
  friend void to_json(Json& j, const UserInfo& info) { qv::recordToJson(j, info); }
  friend void from_json(const Json& j, UserInfo& info);
};
