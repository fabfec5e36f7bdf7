#pragma once

#include <stdexcept>
#include <string>

// A panel answer that does not fit its record; the message names the key.
class RecordReadError : public std::runtime_error {
 public:
  explicit RecordReadError(const std::string& what) : std::runtime_error(what) {}
};
