#pragma once

#include "base/json.h"

// Makes room for `extra` more keys in a JSON object. The keys sit in a vector of pairs with const
// keys, which a growing vector copies, values and all; here the values move into a larger one.
inline void makeRoomForKeys(Json& object, size_t extra) {
  Json::object_t& entries = object.get_ref<Json::object_t&>();
  if (entries.capacity() >= entries.size() + extra) return;
  Json::object_t larger;
  larger.reserve(entries.size() + extra);
  for (auto& [key, value] : entries) larger.Container::emplace_back(key, std::move(value));
  entries.Container::swap(larger);
}
