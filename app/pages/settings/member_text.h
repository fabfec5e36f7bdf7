#pragma once

#include <QString>

#include "base/enum_table.h"

// An enum value shown by its member name ("fakeIp", "gvisor").
template <TabledEnum E>
QString memberText(E value) {
  const std::string_view name = enumMemberName(value);
  return QString::fromUtf8(name.data(), qsizetype(name.size()));
}
