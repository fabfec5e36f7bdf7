#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "controls/editor_selection.h"
#include "controls/editor_session.h"
#include "controls/validator.h"

class ProviderContainer;

// The working list of a list editor page and its selection (of item texts). Every change
// replaces the list by a changed copy; the opening list is kept for "reset".
class ListEditorState : public EditorSession {
 public:
  ListEditorState(ProviderContainer& container, QStringList items, std::function<void()> onChange);

  const QStringList& items() const { return items_; }
  const EditorSelection& selection() const { return selection_; }

  int count() const override { return items_.size(); }
  QString title(int row) const override { return items_.at(row); }
  std::optional<QString> subtitle(int) const override { return std::nullopt; }
  bool isEditable() const override { return true; }
  bool isSelected(int row) const override { return selection_.contains(items_.at(row)); }
  bool selectionActive() const override { return !selection_.isEmpty(); }
  void toggle(int row) override { selection_.toggle(items_.at(row)); }
  void selectAll() override;
  void deleteSelected() override;
  bool move(int from, int to) override;
  bool hasChanges() const override { return items_ != initial_; }
  void reset() override;
  bool backClearsSelection() override;
  QVariant result() const override { return items_; }

  // The check of the value dialog: a text already in the list is refused, except the edited
  // item itself.
  Validator duplicateCheck(const std::optional<QString>& edited) const;
  // Adds the value, or replaces the first item equal to the edited one.
  void store(const std::optional<QString>& edited, const QString& value);

 private:
  void changed();

  QStringList items_;
  const QStringList initial_;
  std::function<void()> onChange_;
  EditorSelection selection_;
};
