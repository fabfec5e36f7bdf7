#pragma once

#include <QtGlobal>

#include "startup/log/record.h"

// Traffic and expiry figures of a subscription, each 0 when not given. The JSON form has the keys
// "upload", "download", "total" and "expire"; real numbers read as whole ones.
struct SubscriptionInfo {
  qint64 upload = 0;
  qint64 download = 0;
  qint64 total = 0;
  qint64 expire = 0;

  QUORVANE_RECORD(SubscriptionInfo, upload, download, total, expire)
  QUORVANE_RECORD_JSON(SubscriptionInfo)
};
