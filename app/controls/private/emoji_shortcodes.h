#pragma once

#include <array>
#include <span>
#include <string_view>

// One emoji short code: the name between the colons, lower case, and its emoji as UTF-16.
struct EmojiShortcode {
  std::string_view name;
  std::u16string_view emoji;
};

// Every short code the build read, sorted by name.
std::span<const EmojiShortcode> emojiShortcodes();
