/*
 * Takes the user out of the answer's "data" member, leaving the fields to UserInfo's own
 * from_json.
 */
#include "panel/user_info_response.h"

#include "panel/private/panel_json.h"

UserInfoResponse UserInfoResponse::fromBody(const Json& body) {
  const Json* data = panel_json::present(body, "data");
  if (!data || !data->is_object()) panel_json::fail("data is not an object");
  return {data->get<UserInfo>()};
}
