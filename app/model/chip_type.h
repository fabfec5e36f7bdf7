#pragma once

#include "base/enum_table.h"

// `delete` is a C++ keyword, so that member is spelt deleteAction in code.
enum class ChipType { action, deleteAction };

template <>
struct EnumTraits<ChipType> {
  static constexpr std::string_view name = "ChipType";
  static constexpr std::array entries{
      EnumEntry<ChipType>{ChipType::action, "action", "action"},
      EnumEntry<ChipType>{ChipType::deleteAction, "delete", "delete"}};
};
