/*
 * Turns an event's JSON into a CoreEvent, moving its data out of the given object.
 */
#include "core/core_event.h"

#include "core/private/wire_enum.h"

CoreEvent readCoreEvent(Json&& json) {
  if (!json.is_object()) throw std::invalid_argument("a core event must be a JSON object");
  CoreEvent event;
  event.type = readWireEnum<CoreEventType>(json, "type");
  // An event without data is valid and keeps a null value.
  if (const auto it = json.find("data"); it != json.end()) event.data = std::move(*it);
  return event;
}
