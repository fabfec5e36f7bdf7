/*
 * Joins random pieces that YAML treats specially and checks that each resulting text survives
 * being written and read back, as a value and as a key. The seed is fixed, so one build meets the
 * same texts on every run. Failures are counted over the whole run, while the first five are
 * printed in escaped form.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string_view>

#include "yaml_read_back.h"

namespace {

// Pieces that YAML treats specially, alone or next to each other: blanks, breaks of every kind,
// indicators, controls, typed words and number forms, non-ASCII text.
constexpr std::array<std::string_view, 60> kPieces = {
    "a",      "Z",      " ",      "  ",     "\t",   "\n",   "\r",     "\r\n",   ":",
    ": ",     "#",      " #",     "-",      "- ",   "?",    "? ",     "'",      "\"",
    "\\",     "|",      ">",      "&",      "*",    "!",    "!!str ", "%",      "@",
    "`",      "{",      "}",      "[",      "]",    ",",    "<<",     "=",      "~",
    ".",      "...",    "---",    "0",      "1",    "0b1",  "0x",     "e5",     "2001-12-14",
    "true",   "null",   "no",     "\x01",   "\x1f", "\x7f", "\u0080", "\u0085", "\u009f",
    "\u00a0", "\u2028", "\u2029", "\ufeff", "中文", "🇭🇰"};

std::string randomText(std::mt19937& random) {
  std::uniform_int_distribution<size_t> length(0, 8);
  // Both bounds are inclusive, hence the last index and not the size.
  std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1);
  std::string text;
  for (size_t i = length(random); i > 0; --i) text += kPieces[piece(random)];
  return text;
}

std::string escaped(const std::string& text) {
  std::string out;
  // Read as unsigned: a UTF-8 byte from 0x80 up could be negative as a plain char and would then
  // print as more than two hex digits.
  for (const unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += char(c);
    } else {
      // Four characters and the closing null: byte 0x85 becomes \x85.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

TEST(ConfigYamlRoundTrip, RandomTextsReadBackExactlyAsValuesAndKeys) {
  std::mt19937 random(22);
  int failures = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string text = randomText(random);
    const std::string failure = readBackFailure(documentHolding(text));
    if (failure.empty()) continue;
    // The count goes on after the fifth message, so the final check still reports how many texts
    // failed.
    if (++failures <= 5) ADD_FAILURE() << "text \"" << escaped(text) << "\": " << failure;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
