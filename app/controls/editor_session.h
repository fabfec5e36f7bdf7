#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// What an editor page shows and does with its working copy, whatever the collection: rows,
// the selection, reordering, deleting, resetting and the result handed back on leaving.
class EditorSession {
 public:
  virtual ~EditorSession() = default;

  virtual int count() const = 0;
  virtual QString title(int row) const = 0;
  virtual std::optional<QString> subtitle(int row) const = 0;

  // Rows take taps and drops, and the page offers its actions.
  virtual bool isEditable() const = 0;
  virtual bool isSelected(int row) const = 0;
  virtual bool selectionActive() const = 0;
  virtual void toggle(int row) = 0;
  virtual void selectAll() = 0;
  virtual void deleteSelected() = 0;

  // A drop before the row `to` (counted before the dragged row is taken out); false when
  // nothing moved.
  virtual bool move(int from, int to) = 0;
  // The working copy differs from the opening one.
  virtual bool hasChanges() const = 0;
  virtual void reset() = 0;

  // A back request: true when it only cleared the selection and the page stays.
  virtual bool backClearsSelection() = 0;
  virtual QVariant result() const = 0;
};
