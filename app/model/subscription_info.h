#pragma once

#include <QtGlobal>

#include "base/record.h"

// Traffic and expiry figures of a subscription; each 0 when not given. The JSON form here is the
// app's own (lower-case keys); the core sends capitalised keys inside its provider records.
struct SubscriptionInfo {
  qint64 upload = 0;
  qint64 download = 0;
  qint64 total = 0;
  qint64 expire = 0;

  QUORVANE_RECORD(SubscriptionInfo, upload, download, total, expire)
  QUORVANE_RECORD_JSON(SubscriptionInfo)

  // Reads the core's form: "Upload", "Download", "Total", "Expire".
  static SubscriptionInfo fromCoreJson(const Json& j);
};
