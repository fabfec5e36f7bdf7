#include "l10n/message_table_holder.h"

#include <QFileInfo>

#include "base/app_logger.h"

MessageTableHolder::MessageTableHolder(QString localeName, QString path)
    : localeName_(std::move(localeName)), path_(std::move(path)) {}

const MessageLookup* MessageTableHolder::lookup() {
  if (requested_) return lookup_.get();
  requested_ = true;
  // A locale whose table has not been written yet has no file; its texts are the English ones.
  if (!QFileInfo::exists(path_)) return nullptr;
  try {
    lookup_ = std::make_unique<const MessageLookup>(localeName_, readMessageTable(path_));
  } catch (const MessageTableError& error) {
    appLog(QStringLiteral("Message table %1 unusable: %2")
               .arg(localeName_, QString::fromStdString(error.what())),
           LogLevel::warning);
  }
  return lookup_.get();
}
