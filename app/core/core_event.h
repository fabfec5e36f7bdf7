#pragma once

#include <QLatin1String>

#include "base/record.h"
#include "model/core_event_type.h"

// The text of the crash event the app makes when the core's end of the connection closes.
inline constexpr QLatin1String kSocketDone("socket done");

// An event pushed by the core, or made by the app when the core's connection ends.
struct CoreEvent {
  CoreEventType type = CoreEventType::log;
  Json data;

  QUORVANE_RECORD(CoreEvent, type, data)
  friend void to_json(Json& j, const CoreEvent& event) { qv::recordToJson(j, event); }
};

// Reads the data of an event line; throws std::invalid_argument when it is not an object or its
// type is missing or unknown.
CoreEvent readCoreEvent(Json&& json);
