/*
 * Reads the core's capitalised subscription figures, taking a missing or null one as 0.
 */
#include "model/subscription_info.h"

namespace {

qint64 coreFigure(const Json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return 0;
  return qv::jsonRead<qint64>(*it);
}

}  // namespace

SubscriptionInfo SubscriptionInfo::fromCoreJson(const Json& j) {
  // Without this check, find on a non-object would match nothing and give four zeros.
  if (!j.is_object()) qv::throwWrongKind(j, "an object");
  return SubscriptionInfo{coreFigure(j, "Upload"), coreFigure(j, "Download"),
                          coreFigure(j, "Total"), coreFigure(j, "Expire")};
}
