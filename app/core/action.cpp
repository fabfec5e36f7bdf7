/*
 * Builds a fresh object, so nothing already in `j` survives.
 */
#include "core/action.h"

void to_json(Json& j, const Action& action) {
  j = Json::object();
  j["method"] = action.method;
  j["data"] = action.data;
  j["id"] = action.id;
}
