/*
 * Compares two delay maps URL by URL and collects the keys whose entries differ, giving up once
 * the limit is passed. Implicit sharing lets untouched maps be skipped without a walk.
 */
#include "model/delay_changes.h"

namespace {

using Entries = QMap<QString, std::optional<int>>;

// Both maps are sorted by name: one walk finds every name with a different entry.
bool addChanged(const QString& url, const Entries& before, const Entries& after,
                QList<DelayKey>& changed, qsizetype limit) {
  if (before.isSharedWith(after)) return true;
  auto old = before.cbegin();
  auto now = after.cbegin();
  const auto add = [&](const QString& name) {
    changed.append(DelayKey{url, name});
    // The key is appended before the test: with a limit of 2, the third difference ends the
    // search.
    return changed.size() <= limit;
  };
  while (old != before.cend() || now != after.cend()) {
    // The end checks come first so that neither iterator is dereferenced past its map. From {A:10,
    // B:20} to {B:25, C:30} the walk reports A, B, C.
    if (now == after.cend() || (old != before.cend() && old.key() < now.key())) {
      if (!add(old.key())) return false;
      ++old;
    } else if (old == before.cend() || now.key() < old.key()) {
      if (!add(now.key())) return false;
      ++now;
    } else {
      if (old.value() != now.value() && !add(now.key())) return false;
      ++old;
      ++now;
    }
  }
  return true;
}

}  // namespace

std::optional<QList<DelayKey>> changedDelays(const DelayMap& before, const DelayMap& after,
                                             qsizetype limit) {
  QList<DelayKey> changed;
  if (before.isSharedWith(after)) return changed;
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (!addChanged(it.key(), before.value(it.key()), it.value(), changed, limit))
      return std::nullopt;
  // URLs present in both maps were handled above; this pass adds just those that vanished.
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (!after.contains(it.key()) && !addChanged(it.key(), it.value(), Entries(), changed, limit))
      return std::nullopt;
  return changed;
}
