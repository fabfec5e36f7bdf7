/*
 * Reads a Config from JSON, checking the value's kind before its members.
 */
#include "model/config.h"

void from_json(const Json& j, Config& config) {
  if (!j.is_object()) {
    config = Config();
    return;
  }
  qv::recordFromJson(j, config);
}
