#pragma once

#include <QString>
#include <functional>
#include <optional>

// What a page asks of the title bar's search: onSearch hears every change of the text ("" when
// it is cleared or closed); with autoAddSearch the bar offers the search button itself; a query
// (also "") means the field is open.
struct AppBarSearchState {
  std::function<void(const QString&)> onSearch;
  bool autoAddSearch = true;
  std::optional<QString> query;

  // The callback cannot be compared; two states with the same flags and query are equal.
  friend bool operator==(const AppBarSearchState& a, const AppBarSearchState& b) {
    return a.autoAddSearch == b.autoAddSearch && a.query == b.query;
  }
};
