/*
 * Attaches parsed values to the document being built. place() appends to the innermost open array
 * or assigns to the member that key() selected through `slot_`, so each object value must directly
 * follow its key.
 */
#include "base/private/json_dom_builder.h"

namespace {

// Objects up to this size are searched key by key; larger ones get an index.
constexpr size_t linearSearchLimit = 16;

}  // namespace

bool JsonDomBuilder::key(std::string& key) {
  Open& open = stack_.back();
  Members& entries = members(*open.value);
  if (!open.index && entries.size() >= linearSearchLimit) {
    open.index = std::make_unique<std::unordered_map<std::string, size_t>>();
    open.index->reserve(entries.size() * 2);
    for (size_t i = 0; i < entries.size(); ++i) open.index->emplace(entries[i].first, i);
  }
  if (open.index) {
    // The position is the one a new member is about to get: with 20 members present, a new key
    // maps to 20 and is appended below.
    const auto [it, added] = open.index->try_emplace(key, entries.size());
    if (!added) {
      slot_ = &entries[it->second].second;
      return true;
    }
  } else {
    for (auto& entry : entries)
      if (entry.first == key) {
        slot_ = &entry.second;
        return true;
      }
  }
  entries.emplace_back(std::move(key), Json());
  slot_ = &entries.back().second;
  return true;
}

Json* JsonDomBuilder::place(Json value) {
  if (stack_.empty()) {
    root_ = std::move(value);
    return &root_;
  }
  Json& parent = *stack_.back().value;
  if (parent.is_array()) {
    auto& items = parent.get_ref<Json::array_t&>();
    items.push_back(std::move(value));
    return &items.back();
  }
  *slot_ = std::move(value);
  return slot_;
}
