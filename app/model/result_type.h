#pragma once

#include "base/enum_table.h"

// The code of a core reply; travels as the number, not as a text.
enum class ResultType { success = 0, error = -1 };

template <>
struct EnumTraits<ResultType> {
  static constexpr std::string_view name = "ResultType";
  static constexpr bool numericWire = true;
  static constexpr std::array entries{EnumEntry<ResultType>{ResultType::success, "success", "0"},
                                      EnumEntry<ResultType>{ResultType::error, "error", "-1"}};
};
