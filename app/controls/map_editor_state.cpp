/*
 * Holds the rows of a key/value editor as a list of entries beside a copy of the list it started
 * with. Changes to the entries replace entries_ and then call changed(), which notifies the owner.
 * Rows are selected by key, so a selection follows its entry when rows move, while changes are
 * detected by identity.
 */
#include "controls/map_editor_state.h"

#include <algorithm>

#include "controls/reorder_target.h"
#include "l10n/message_catalogue.h"

MapEditorState::MapEditorState(ProviderContainer& container, const OrderedMap<QString>& entries,
                               bool readOnly, std::function<void()> onChange)
    : readOnly_(readOnly), onChange_(onChange), selection_(container, onChange) {
  for (const auto& [key, value] : entries.entries())
    entries_.append(Entry{key, value, nextIdentity_++});
  // Copied after the identities are given out, so an untouched editor reports no changes.
  initial_ = entries_;
}

OrderedMap<QString> MapEditorState::map() const {
  OrderedMap<QString> map;
  for (const Entry& entry : entries_) map.insert(entry.key, entry.value);
  return map;
}

bool MapEditorState::isSelected(int row) const {
  return !readOnly_ && selection_.contains(entries_.at(row).key);
}

void MapEditorState::toggle(int row) {
  if (!readOnly_) selection_.toggle(entries_.at(row).key);
}

void MapEditorState::selectAll() {
  if (readOnly_) return;
  QSet<QString> keys;
  for (const Entry& entry : entries_) keys.insert(entry.key);
  selection_.replace(keys);
}

void MapEditorState::deleteSelected() {
  if (readOnly_) return;
  const QSet<QString> selected = selection_.items();
  QList<Entry> kept;
  for (const Entry& entry : entries_)
    if (!selected.contains(entry.key)) kept.append(entry);
  // The entries go first: selection_ holds the same callback, and a notice sent from clear() would
  // already find the remaining rows.
  entries_ = kept;
  selection_.clear();
  changed();
}

bool MapEditorState::move(int from, int to) {
  const int target = reorderTarget(from, to);
  if (readOnly_ || from < 0 || from >= entries_.size() || target < 0 || target >= entries_.size() ||
      target == from)
    return false;
  QList<Entry> moved = entries_;
  // The target is the entry's final index: moving 0 to 2 turns A, B, C into B, C, A.
  moved.move(from, target);
  entries_ = moved;
  changed();
  return true;
}

bool MapEditorState::hasChanges() const {
  // Lengths and order count as well. Swapping entries 1 and 2 and swapping them back leaves no
  // change, but storing entry 2 again gives it a new identity and so counts as one.
  return !std::equal(entries_.cbegin(), entries_.cend(), initial_.cbegin(), initial_.cend(),
                     [](const Entry& a, const Entry& b) { return a.identity == b.identity; });
}

void MapEditorState::reset() {
  if (readOnly_) return;
  entries_ = initial_;
  changed();
}

bool MapEditorState::backClearsSelection() {
  if (selection_.isEmpty()) return false;
  selection_.clear();
  return true;
}

Validator MapEditorState::duplicateCheck(const std::optional<QString>& editedKey) const {
  QSet<QString> keys;
  for (const Entry& entry : entries_) keys.insert(entry.key);
  // The keys are captured as a copy, so the check reflects the moment it was made. With keys a and
  // b while editing a, both a and c pass and b is refused.
  return [keys, editedKey](const std::optional<QString>& text) -> std::optional<QString> {
    const QString key = text.value_or(QString());
    if (!keys.contains(key) || (editedKey && key == *editedKey)) return std::nullopt;
    return appMessages().existsTip(appMessages().key());
  };
}

void MapEditorState::store(const std::optional<QString>& editedKey, const QString& key,
                           const QString& value) {
  if (readOnly_) return;
  QList<Entry> next = entries_;
  const Entry entry{key, value, nextIdentity_++};
  const auto edited = std::find_if(next.begin(), next.end(), [&editedKey](const Entry& e) {
    // Without an edited key nothing matches, and the entry is appended below.
    return editedKey && e.key == *editedKey;
  });
  if (!editedKey)
    next.append(entry);
  else if (edited != next.end())
    *edited = entry;
  entries_ = next;
  changed();
}

void MapEditorState::changed() {
  if (onChange_) onChange_();
}

void MapEditorState::setEntryTexts(std::function<QString(const QString&)> keyText,
                                   std::function<QString(const QString&)> valueText) {
  keyText_ = std::move(keyText);
  valueText_ = std::move(valueText);
  changed();
}
