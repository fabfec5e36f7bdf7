#pragma once

#include <QString>
#include <functional>

#include "base/json.h"

// A JSON object kept as it came, for record fields whose members belong to other readers.
struct JsonObject {
  Json value = Json::object();

  QString textForm() const { return QString::fromUtf8(jsonBytes(value)); }
  friend bool operator==(const JsonObject& a, const JsonObject& b) { return a.value == b.value; }
  friend size_t qHash(const JsonObject& object, size_t seed = 0) {
    return seed ^ std::hash<Json>{}(object.value);
  }
  friend void to_json(Json& j, const JsonObject& object) { j = object.value; }
  friend void from_json(const Json& j, JsonObject& object) {
    if (!j.is_object()) throw Json::type_error::create(302, "expected an object", &j);
    object.value = j;
  }
};
