#pragma once

// A named code point of the Material Icons font.
struct IconEntry {
  const char* name;
  char32_t codePoint;
};

// Every icon header lists its icons once, as X(name, codePoint), and takes from that list both
// its constants and its table; a test walks the tables and checks each code point against the
// font, so every icon the app draws is a glyph of it.
#define QUORVANE_ICON_CONSTANT(name, codePoint) inline constexpr char32_t name = codePoint;
#define QUORVANE_ICON_MEMBER(name, codePoint) static constexpr char32_t name = codePoint;
#define QUORVANE_ICON_ENTRY(name, codePoint) IconEntry{#name, codePoint},
