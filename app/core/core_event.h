#pragma once

#include "model/core_event_type.h"
#include "base/record.h"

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
