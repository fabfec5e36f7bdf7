#pragma once

#include <QList>

// The entries of the code editor's context menu.
enum class SelectionMenuEntry { copy, paste, cut, selectAll };

// Copy and cut only with a selection; select all only when the selection is not the whole
// text already; paste always.
QList<SelectionMenuEntry> selectionMenuEntries(bool hasSelection, bool allSelected);
