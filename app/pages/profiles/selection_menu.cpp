/*
 * Builds the entries in a fixed order: a partial selection gives copy, paste, cut, selectAll, and
 * no selection gives paste alone.
 */
#include "pages/profiles/selection_menu.h"

QList<SelectionMenuEntry> selectionMenuEntries(bool hasSelection, bool allSelected) {
  QList<SelectionMenuEntry> entries;
  if (hasSelection) entries.append(SelectionMenuEntry::copy);
  entries.append(SelectionMenuEntry::paste);
  if (hasSelection) entries.append(SelectionMenuEntry::cut);
  if (hasSelection && !allSelected) entries.append(SelectionMenuEntry::selectAll);
  return entries;
}
