#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "base/ordered_map.h"
#include "controls/editor_selection.h"
#include "controls/editor_session.h"
#include "controls/validator.h"

class ProviderContainer;

// The working entries of a key/value editor page, in the map's order, and its selection (of
// keys). Each entry is an object of its own: an edited entry counts as changed even when its
// key and value come out the same. A read-only editor takes no change at all.
class MapEditorState : public EditorSession {
 public:
  struct Entry {
    QString key;
    QString value;
    quint64 identity = 0;
  };

  MapEditorState(ProviderContainer& container, const OrderedMap<QString>& entries, bool readOnly,
                 std::function<void()> onChange);

  const QList<Entry>& entries() const { return entries_; }
  OrderedMap<QString> map() const;

  int count() const override { return entries_.size(); }
  QString title(int row) const override { return keyText_(entries_.at(row).key); }
  std::optional<QString> subtitle(int row) const override {
    return valueText_(entries_.at(row).value);
  }
  // How keys and values are shown (as they are, unless set).
  void setEntryTexts(std::function<QString(const QString&)> keyText,
                     std::function<QString(const QString&)> valueText);
  bool isEditable() const override { return !readOnly_; }
  bool isSelected(int row) const override;
  bool selectionActive() const override { return !readOnly_ && !selection_.isEmpty(); }
  void toggle(int row) override;
  void selectAll() override;
  void deleteSelected() override;
  bool move(int from, int to) override;
  bool hasChanges() const override;
  void reset() override;
  bool backClearsSelection() override;
  QVariant result() const override { return QVariant::fromValue(map()); }

  // The check of the key field: a key already present is refused, except the edited one's own.
  Validator duplicateCheck(const std::optional<QString>& editedKey) const;
  // Adds the entry, or replaces the first entry with the edited key.
  void store(const std::optional<QString>& editedKey, const QString& key, const QString& value);

 private:
  void changed();

  QList<Entry> entries_;
  QList<Entry> initial_;
  const bool readOnly_;
  quint64 nextIdentity_ = 1;
  std::function<void()> onChange_;
  std::function<QString(const QString&)> keyText_ = [](const QString& key) { return key; };
  std::function<QString(const QString&)> valueText_ = [](const QString& value) { return value; };
  EditorSelection selection_;
};
