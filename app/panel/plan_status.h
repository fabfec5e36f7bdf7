#pragma once

#include <QString>
#include <optional>

#include "panel/subscribe_info.h"
#include "base/record.h"

// Whether the account's plan can be used, and why not.
struct PlanStatus {
  bool valid = false;
  std::optional<QString> message;
  QUORVANE_RECORD(PlanStatus, valid, message)

  // Valid with a plan id other than 0 and no expiry passed; else the expiry or no-plan text.
  static PlanStatus of(const SubscribeInfo& info, qint64 nowSeconds);
};
