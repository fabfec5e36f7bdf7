/*
 * Unwraps the answer's subscription object, falling back to a default one without it.
 */
#include "panel/subscribe_response.h"

#include "panel/private/panel_json.h"

SubscribeResponse SubscribeResponse::fromBody(const Json& body) {
  const Json* data = panel_json::present(body, "data");
  if (!data || !data->is_object()) return {};
  return {data->get<SubscribeInfo>()};
}
