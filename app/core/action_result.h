#pragma once

#include <QString>
#include <optional>

#include "model/action_method.h"
#include "model/result_type.h"
#include "base/record.h"

// One line from the core: a reply (non-empty id), an event (empty id, `data` is a CoreEvent) or
// a line the app ignores (no id).
struct ActionResult {
  ActionMethod method = ActionMethod::message;
  Json data;
  std::optional<QString> id;
  ResultType code = ResultType::success;

  bool isEvent() const { return id && id->isEmpty(); }

  QUORVANE_RECORD(ActionResult, method, data, id, code)
  friend void to_json(Json& j, const ActionResult& result) { qv::recordToJson(j, result); }
};

// Reads a decoded line, taking its data without a copy. Throws std::invalid_argument with a
// ready-to-log text when the line is not an object or its method, id or code is not readable;
// a missing code reads as success.
ActionResult readActionResult(Json&& json);
