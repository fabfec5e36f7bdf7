#pragma once

#include <array>
#include <span>
#include <string_view>

// Every emoji sequence of the Unicode emoji data the build read, as UTF-16, sorted.
std::span<const std::u16string_view> emojiSequences();
