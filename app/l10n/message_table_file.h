#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

#include "l10n/message.h"

// One line of a table file: `key<TAB>text`, the text with the escapes \n \t \\ \{ \} and the
// argument positions {0}, {1}.
struct MessageEntry {
  QString key;
  Message message;
};

// A table file that cannot be read; the text names the file, the line and the fault.
class MessageTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entries of a table file in file order; throws MessageTableError on any fault.
QList<MessageEntry> readMessageTable(const QString& path);

// The pieces of one escaped text; throws MessageTableError on a malformed text.
Message parseMessageText(const QString& text);
