#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

// One step of turning a list of rows into another, in the numbering of the list as it is when the
// step applies. A move names the row and, as Qt does, the row it goes before.
struct RowEdit {
  enum class Kind { remove, move, insert };
  Kind kind = Kind::remove;
  qsizetype first = 0;        // remove, insert: the first row; move: the row moved
  qsizetype count = 0;        // remove, insert: the number of rows
  qsizetype destination = 0;  // move: the row it goes before, numbered before the move

  bool operator==(const RowEdit&) const = default;
};

namespace state_detail {

// Marks the positions of a longest increasing run of values.
inline std::vector<bool> longestIncreasingRun(const std::vector<qsizetype>& values) {
  std::vector<qsizetype> tails;  // the position ending the best run of each length
  std::vector<qsizetype> before(values.size(), -1);
  for (qsizetype i = 0; i < qsizetype(values.size()); ++i) {
    const auto it = std::lower_bound(tails.begin(), tails.end(), values[i],
                                     [&](qsizetype tail, qsizetype v) { return values[tail] < v; });
    if (it != tails.begin()) before[i] = *(it - 1);
    if (it == tails.end())
      tails.push_back(i);
    else
      *it = i;
  }
  std::vector<bool> inRun(values.size(), false);
  for (qsizetype i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i]) inRun[i] = true;
  return inRun;
}

// Removals from the last row, then moves, then insertions from the first row. Rows in a longest
// run that keeps its order stay where they are, so moving one row is one move.
template <typename Key>
std::optional<QList<RowEdit>> editsBetween(const QList<Key>& from, const QList<Key>& to,
                                           qsizetype maxEdits) {
  QSet<Key> source;
  source.reserve(from.size());
  for (const Key& key : from) {
    if (source.contains(key)) return std::nullopt;
    source.insert(key);
  }
  // A row's place among the rows that stay, in the new order.
  QHash<Key, qsizetype> keptPlace;
  keptPlace.reserve(to.size());
  QSet<Key> target;
  target.reserve(to.size());
  for (const Key& key : to) {
    if (target.contains(key)) return std::nullopt;
    target.insert(key);
    if (source.contains(key)) keptPlace.insert(key, keptPlace.size());
  }

  QList<RowEdit> edits;
  for (qsizetype row = from.size(); row > 0;) {
    if (target.contains(from[row - 1])) {
      --row;
      continue;
    }
    const qsizetype last = row - 1;
    while (row > 0 && !target.contains(from[row - 1])) --row;
    edits.append({RowEdit::Kind::remove, row, last - row + 1, 0});
  }

  std::vector<qsizetype> order;  // the kept rows, by their new place, in the current order
  order.reserve(keptPlace.size());
  for (const Key& key : from)
    if (const auto it = keptPlace.constFind(key); it != keptPlace.constEnd()) order.push_back(*it);
  const std::vector<bool> stays = state_detail::longestIncreasingRun(order);
  std::vector<qsizetype> moving;
  for (size_t i = 0; i < order.size(); ++i)
    if (!stays[i]) moving.push_back(order[i]);
  if (edits.size() + qsizetype(moving.size()) > maxEdits) return std::nullopt;
  std::sort(moving.begin(), moving.end());
  const auto at = [&order](qsizetype place) {
    return qsizetype(std::find(order.begin(), order.end(), place) - order.begin());
  };
  // Each row goes right after the row that precedes it in the new order, which is in place.
  for (const qsizetype place : moving) {
    const qsizetype row = at(place);
    const qsizetype destination = place == 0 ? 0 : at(place - 1) + 1;
    if (destination == row || destination == row + 1) continue;
    edits.append({RowEdit::Kind::move, row, 1, destination});
    order.erase(order.begin() + row);
    order.insert(order.begin() + (destination > row ? destination - 1 : destination), place);
  }

  for (qsizetype row = 0; row < to.size();) {
    if (source.contains(to[row])) {
      ++row;
      continue;
    }
    const qsizetype first = row;
    while (row < to.size() && !source.contains(to[row])) ++row;
    edits.append({RowEdit::Kind::insert, first, row - first, 0});
    if (edits.size() > maxEdits) return std::nullopt;
  }
  return edits;
}

}  // namespace state_detail

// The edits that turn the rows keyed `from` into the rows keyed `to`. Rows that open and close
// both lists alike stay as they are; between them, rows are matched by key. None when a key
// repeats there or when more than maxEdits edits would be needed.
template <typename Key>
std::optional<QList<RowEdit>> keyedListEdits(const QList<Key>& from, const QList<Key>& to,
                                             qsizetype maxEdits) {
  const qsizetype shorter = std::min(from.size(), to.size());
  qsizetype head = 0;
  while (head < shorter && from[head] == to[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && from[from.size() - 1 - tail] == to[to.size() - 1 - tail]) ++tail;
  auto edits = state_detail::editsBetween(from.sliced(head, from.size() - head - tail),
                                          to.sliced(head, to.size() - head - tail), maxEdits);
  if (edits)
    for (RowEdit& edit : *edits) {
      edit.first += head;
      if (edit.kind == RowEdit::Kind::move) edit.destination += head;
    }
  return edits;
}
