#pragma once

#include "base/enum_table.h"

// Whether the core's external controller listens; the wire value is its listen address.
enum class ExternalControllerStatus { close, open };

template <>
struct EnumTraits<ExternalControllerStatus> {
  static constexpr std::string_view name = "ExternalControllerStatus";
  static constexpr std::array entries{
      EnumEntry<ExternalControllerStatus>{ExternalControllerStatus::close, "close", ""},
      EnumEntry<ExternalControllerStatus>{ExternalControllerStatus::open, "open",
                                          "127.0.0.1:9090"}};
};
