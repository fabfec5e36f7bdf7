#pragma once

#include <QString>
#include <memory>

#include "l10n/message_lookup.h"

// Holds one locale's table: reads the table file at the first request and keeps the result,
// a table or none, for the life of its owner. A locale that is never asked for costs nothing.
class MessageTableHolder {
 public:
  MessageTableHolder(QString localeName, QString path);

  const QString& localeName() const { return localeName_; }

  // The table, or null when the file is absent or unreadable.
  const MessageLookup* lookup();
  bool isBuilt() const { return lookup_ != nullptr; }

 private:
  QString localeName_;
  QString path_;
  bool requested_ = false;
  std::unique_ptr<const MessageLookup> lookup_;
};
