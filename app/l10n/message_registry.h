#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

#include "l10n/message_lookup.h"

// The installed tables by locale name. Tables are only ever added: each under the name asked
// for and under its canonical form. The table found for the last name looked up is kept until
// another name is asked for.
class MessageRegistry {
 public:
  using Finder = std::function<const MessageLookup*(const QString& name)>;

  bool holds(const QString& name) const { return tables_.contains(name); }

  // Adds the table that the finder gives for the name's canonical form, unless the name is held.
  void add(const QString& name, const Finder& finder);

  // The table for a locale name: the first candidate of the name that is held, or none.
  const MessageLookup* lookupFor(const QString& localeName);

 private:
  QHash<QString, const MessageLookup*> tables_;
  std::optional<QString> lastName_;
  const MessageLookup* lastLookup_ = nullptr;
};
