/*
 * Turns a decoded core line into a result, checking method, code and id before it takes the data.
 * Any failed check throws, so no half-read result gets out.
 */
#include "core/action_result.h"

#include "core/private/wire_enum.h"

namespace {

ResultType readResultCode(const Json& j) {
  const auto it = j.find("code");
  if (it == j.end() || it->is_null()) return ResultType::success;
  if (it->is_number_integer()) {
    if (it->get<qint64>() == 0) return ResultType::success;
    // Integers other than 0 and -1, and values of other types, fall through to the throw.
    if (it->get<qint64>() == -1) return ResultType::error;
  }
  throw unsupportedValueError(QString::fromStdString(it->dump()), QStringLiteral("0, -1"));
}

}  // namespace

ActionResult readActionResult(Json&& json) {
  if (!json.is_object()) throw std::invalid_argument("a core line must be a JSON object");
  ActionResult result;
  result.method = readWireEnum<ActionMethod>(json, "method");
  result.code = readResultCode(json);
  // A missing or null id stays unset, which differs from the empty id of an event.
  if (const auto it = json.find("id"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) throw std::invalid_argument("the id of a core line must be a text");
    result.id = QString::fromStdString(it->get_ref<const std::string&>());
  }
  if (const auto it = json.find("data"); it != json.end()) result.data = std::move(*it);
  return result;
}
