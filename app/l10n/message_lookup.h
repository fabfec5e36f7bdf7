#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "l10n/message.h"
#include "l10n/message_table_file.h"

// The message table of one locale: made once from the locale's table file, never changed.
class MessageLookup {
 public:
  MessageLookup(QString localeName, const QList<MessageEntry>& entries);

  const QString& tableLocaleName() const { return localeName_; }
  qsizetype size() const { return messages_.size(); }

  // The message stored under the key, or null.
  const Message* messageFor(const QString& key) const;

 private:
  QString localeName_;
  QHash<QString, Message> messages_;
};
