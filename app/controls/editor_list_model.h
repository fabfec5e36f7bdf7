#pragma once

#include <QAbstractListModel>

class EditorSession;

// The rows of an editor page over its session. The list view's internal moves arrive as
// moveRows and go to the session; other changes are shown with refresh().
class EditorListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { SubtitleRole = Qt::UserRole + 1, SelectedRole, SelectionActiveRole };

  explicit EditorListModel(EditorSession& session, QObject* parent = nullptr);

  // Shows the session's rows again: the same number of rows repaint, another number resets.
  // Nothing happens while the model itself moves a row.
  void refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                const QModelIndex& destinationParent, int destinationChild) override;

 private:
  EditorSession& session_;
  int shownCount_;
  bool moving_ = false;
};
