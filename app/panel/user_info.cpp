/*
 * Fills a user from the panel's JSON, with empty text or zero as each field's fallback.
 */
#include "panel/user_info.h"

#include "panel/private/panel_json.h"

void from_json(const Json& j, UserInfo& info) {
  using namespace panel_json;
  info = {readText(j, "email", QString()), readInt(j, "balance", 0),
          readInt(j, "commission_balance", 0)};
}
