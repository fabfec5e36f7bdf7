/*
 * Serves log entries to a view with the order turned round: the list stays oldest first and
 * logAt() counts from its end. Payloads are masked each time they are asked for.
 */
#include "pages/proxy/log_list_model.h"

#include "base/log_masking.h"

LogListModel::LogListModel(QObject* parent) : QAbstractListModel(parent) {}

int LogListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(logs_.size());
}

// Of three entries, row 0 is index 2. The row must be in range, as it isn't checked here.
const Log& LogListModel::logAt(int row) const { return logs_.at(logs_.size() - 1 - row); }

QVariant LogListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= logs_.size()) return {};
  const Log& log = logAt(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return maskLogText(log.payload);
    case LevelRole:
      return int(log.logLevel);
    case TimeRole:
      return log.dateTime;
    default:
      return {};
  }
}

void LogListModel::setLogs(const QList<Log>& logs) {
  beginResetModel();
  logs_ = logs;
  endResetModel();
}
