/*
 * Indexes a locale's parsed entries by key.
 */
#include "l10n/message_lookup.h"

MessageLookup::MessageLookup(QString localeName, const QList<MessageEntry>& entries)
    : localeName_(std::move(localeName)) {
  messages_.reserve(entries.size());
  // insert would let a later duplicate replace an earlier one; readMessageTable rejects duplicates
  // beforehand.
  for (const MessageEntry& entry : entries) messages_.insert(entry.key, entry.message);
}

const Message* MessageLookup::messageFor(const QString& key) const {
  const auto found = messages_.constFind(key);
  // The pointer leads into the hash and is valid only while this table lives.
  return found == messages_.cend() ? nullptr : &*found;
}
