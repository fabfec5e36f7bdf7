/*
 * Holds the edited list, its opening copy and a selection keyed by item text rather than by row.
 * Changes to the list end in one notification, and the selection is given the same callback. Since
 * texts are the keys, equal items are selected and deleted together.
 */
#include "controls/list_editor_state.h"

#include "controls/reorder_target.h"
#include "l10n/message_catalogue.h"

ListEditorState::ListEditorState(ProviderContainer& container, QStringList items,
                                 std::function<void()> onChange)
    : items_(items), initial_(items), onChange_(onChange), selection_(container, onChange) {}

void ListEditorState::selectAll() {
  selection_.replace(QSet<QString>(items_.cbegin(), items_.cend()));
}

void ListEditorState::deleteSelected() {
  const QSet<QString> selected = selection_.items();
  QStringList kept;
  for (const QString& item : items_)
    if (!selected.contains(item)) kept.append(item);
  items_ = kept;
  selection_.clear();
  changed();
}

bool ListEditorState::move(int from, int to) {
  // Both the source row and the converted target must lie in the list. A refused move, or one that
  // ends where it started, returns false and notifies nobody.
  const int target = reorderTarget(from, to);
  if (from < 0 || from >= items_.size() || target < 0 || target >= items_.size() || target == from)
    return false;
  QStringList moved = items_;
  moved.move(from, target);
  items_ = moved;
  changed();
  return true;
}

void ListEditorState::reset() {
  items_ = initial_;
  changed();
}

bool ListEditorState::backClearsSelection() {
  if (selection_.isEmpty()) return false;
  selection_.clear();
  return true;
}

Validator ListEditorState::duplicateCheck(const std::optional<QString>& edited) const {
  // The check works on a snapshot, so it does not need this object later. With items A and B and A
  // being edited, A and C pass while B is refused.
  const QStringList items = items_;
  return [items, edited](const std::optional<QString>& text) -> std::optional<QString> {
    const QString value = text.value_or(QString());
    if (!items.contains(value) || (edited && value == *edited)) return std::nullopt;
    return appMessages().existsTip(appMessages().value());
  };
}

void ListEditorState::store(const std::optional<QString>& edited, const QString& value) {
  // If the edited text is no longer in the list nothing is replaced, but the change is still
  // reported.
  QStringList next = items_;
  if (!edited)
    next.append(value);
  else if (const qsizetype index = next.indexOf(*edited); index >= 0)
    next[index] = value;
  items_ = next;
  changed();
}

void ListEditorState::changed() {
  if (onChange_) onChange_();
}
