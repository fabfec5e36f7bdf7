/*
 * Turns a real number into the shortest text that reads back as the same value.
 */
#include "startup/log/record.h"

namespace qv {

void appendReal(QString& out, double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view text(buffer, size_t(result.ptr - buffer));
  out += QLatin1String(text.data(), qsizetype(text.size()));
  // A finite whole value stays recognisable as real: 3 becomes 3.0, while 0.5, 1e+30, inf and nan
  // are left alone.
  if (std::isfinite(value) && text.find_first_of(".e") == std::string_view::npos) out += QLatin1String(".0");
}

}  // namespace qv
