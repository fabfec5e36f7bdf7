/*
 * Finds the selected proxy by name in the shown list and turns its index into a scroll offset by
 * way of its grid row.
 */
#include "pages/proxy/selected_proxy_row_offset.h"

#include <algorithm>

int selectedProxyRowOffset(const QList<Proxy>& shown, const std::optional<QString>& selected,
                           int columns, int cardHeight) {
  const auto found = std::find_if(shown.begin(), shown.end(), [&](const Proxy& proxy) {
    return selected && proxy.name == *selected;
  });
  const int index = found == shown.end() ? 0 : int(found - shown.begin());
  // Fewer than one column counts as one, which avoids dividing by zero; index 5 in 2 columns lies
  // in row 2, counted from 0.
  const int row = index / std::max(columns, 1);
  return row * cardHeight + (row - 1) * 8;
}
