#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/json.h"

// Builds a Json document from parser events. Unlike the library's own builder it finds the keys
// of large objects through an index, so reading an object of n keys costs O(n) rather than O(n^2).
// A repeated key keeps its first place and takes the last value, as the library does. Nesting
// beyond kJsonMaxDepth stops the parse.
class JsonDomBuilder {
 public:
  explicit JsonDomBuilder(Json& root) : root_(root) {}

  bool null() { return put(nullptr); }
  bool boolean(bool value) { return put(value); }
  bool number_integer(Json::number_integer_t value) { return put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return put(value); }
  bool string(std::string& value) { return put(std::move(value)); }
  bool binary(Json::binary_t& value) { return put(Json::binary(std::move(value))); }
  bool start_object(size_t) { return open(Json::object()); }
  bool start_array(size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& key);
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  using Members = std::vector<std::pair<const std::string, Json>>;
  struct Open {
    Json* value;
    std::unique_ptr<std::unordered_map<std::string, size_t>> index;
  };

  static Members& members(Json& object) {
    return static_cast<Members&>(object.get_ref<Json::object_t&>());
  }
  Json* place(Json value);
  bool put(Json value) {
    place(std::move(value));
    return true;
  }
  bool open(Json container) {
    if (stack_.size() >= kJsonMaxDepth) return false;
    stack_.push_back(Open{place(std::move(container)), nullptr});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Open> stack_;
  Json* slot_ = nullptr;  // the member named by the last key
};
