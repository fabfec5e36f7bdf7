#pragma once

#include <QAbstractListModel>
#include <QList>

#include "base/log.h"

// The shown log entries, newest first.
class LogListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { LevelRole = Qt::UserRole + 1, TimeRole };

  explicit LogListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The entries oldest first, as the log list holds them.
  void setLogs(const QList<Log>& logs);
  const Log& logAt(int row) const;

 private:
  QList<Log> logs_;
};
