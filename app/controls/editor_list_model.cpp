/*
 * Presents the session's rows to the list view without copying them: data() and flags() ask the
 * session on each call. Only shownCount_ is kept here, to tell a change of content from a change
 * of length in refresh(). A drag goes the other way, through moveRows into the session.
 */
#include "controls/editor_list_model.h"

#include "controls/editor_session.h"
#include "controls/reorder_target.h"

EditorListModel::EditorListModel(EditorSession& session, QObject* parent)
    : QAbstractListModel(parent), session_(session), shownCount_(session.count()) {}

void EditorListModel::refresh() {
  // The session may report its change while a move is under way, and a reset between beginMoveRows
  // and endMoveRows would break the view's indexes.
  if (moving_) return;
  if (session_.count() == shownCount_) {
    if (shownCount_ > 0) emit dataChanged(index(0), index(shownCount_ - 1));
    return;
  }
  beginResetModel();
  shownCount_ = session_.count();
  endResetModel();
}

int EditorListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : session_.count();
}

QVariant EditorListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= session_.count()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return session_.title(index.row());
    case SubtitleRole:
      if (const std::optional<QString> subtitle = session_.subtitle(index.row())) return *subtitle;
      return {};
    case SelectedRole:
      return session_.isSelected(index.row());
    case SelectionActiveRole:
      return session_.selectionActive();
    default:
      return {};
  }
}

Qt::ItemFlags EditorListModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags movable = session_.isEditable() ? Qt::ItemIsDragEnabled : Qt::ItemFlags();
  // Only the invalid root index accepts drops, so a dragged row lands between rows and never on
  // one.
  if (!index.isValid()) return session_.isEditable() ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | movable;
}

bool EditorListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                               const QModelIndex& destinationParent, int destinationChild) {
  if (count != 1 || sourceParent.isValid() || destinationParent.isValid()) return false;
  if (!session_.isEditable()) return false;
  const int target = reorderTarget(sourceRow, destinationChild);
  if (target == sourceRow || target < 0 || target >= session_.count()) return false;
  // beginMoveRows refuses a destination of sourceRow or sourceRow + 1: moving row 2 to child 3
  // would leave the order as it is. The session must change only after it has agreed.
  if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild)) return false;
  moving_ = true;
  session_.move(sourceRow, destinationChild);
  moving_ = false;
  endMoveRows();
  return true;
}
