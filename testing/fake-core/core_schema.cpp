/*
 * Gives one plain YAML scalar a JSON type by trying, in order, the null and boolean spellings,
 * then decimal, octal, hexadecimal and real numbers. A number that does not fit its type falls
 * through to the next test, and text that passes none comes back unchanged, so no input is an
 * error.
 */
#include "core_schema.h"

#include <charconv>
#include <regex>

namespace {

using Json = nlohmann::ordered_json;

// An integer in the given base: signed 64-bit when it fits, else unsigned 64-bit, else none.
std::optional<Json> integer(const std::string& digits, bool negative, int base) {
  const char* end = digits.data() + digits.size();
  uint64_t magnitude = 0;
  const auto [rest, error] = std::from_chars(digits.data(), end, magnitude, base);
  if (error != std::errc() || rest != end) return std::nullopt;
  constexpr uint64_t kLargestSigned = uint64_t(std::numeric_limits<int64_t>::max());
  if (!negative) {
    if (magnitude <= kLargestSigned) return Json(int64_t(magnitude));
    return Json(magnitude);
  }
  if (magnitude <= kLargestSigned) return Json(-int64_t(magnitude));
  // -9223372036854775808 has a magnitude one above the largest signed value, so it cannot be made
  // by negating an int64_t.
  if (magnitude == kLargestSigned + 1) return Json(std::numeric_limits<int64_t>::min());
  return std::nullopt;
}

}  // namespace

nlohmann::ordered_json coreSchemaScalar(const std::string& text) {
  static const std::regex decimal("[-+]?[0-9]+");
  static const std::regex octal("0o[0-7]+");
  static const std::regex hexadecimal("0x[0-9a-fA-F]+");
  static const std::regex real(R"([-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?)");
  if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL")
    return nullptr;
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  const char first = text.front();
  // The number patterns all start with a digit, a sign or a point, so other text skips the
  // regexes.
  if (!(first >= '0' && first <= '9') && first != '-' && first != '+' && first != '.') return text;
  if (std::regex_match(text, decimal)) {
    const bool negative = first == '-';
    const size_t sign = first == '-' || first == '+' ? 1 : 0;
    // 18446744073709551616 is one too large for uint64_t, so it goes on to the real pattern.
    if (auto value = integer(text.substr(sign), negative, 10)) return *value;
  }
  if (std::regex_match(text, octal))
    if (auto value = integer(text.substr(2), false, 8)) return *value;
  if (std::regex_match(text, hexadecimal))
    if (auto value = integer(text.substr(2), false, 16)) return *value;
  if (std::regex_match(text, real)) {
    // An overflowing number stays text, as with the core's reader.
    const size_t sign = first == '+' ? 1 : 0;
    // from_chars accepts a leading minus but no plus, so only a plus is skipped.
    double value = 0;
    const auto [rest, error] =
        std::from_chars(text.data() + sign, text.data() + text.size(), value);
    if (error == std::errc() && rest == text.data() + text.size()) return value;
  }
  return text;
}
