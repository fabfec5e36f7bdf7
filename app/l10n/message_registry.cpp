/*
 * Maps locale names to tables and remembers the last answer.
 */
#include "l10n/message_registry.h"

#include "l10n/locale_name.h"

void MessageRegistry::add(const QString& name, const Finder& finder) {
  if (holds(name)) return;
  const QString canonical = canonicalLocaleName(name);
  const MessageLookup* table = finder(canonical);
  if (table == nullptr) return;
  tables_.insert(name, table);
  tables_.insert(canonical, table);
  // The remembered answer may be a miss from before this table was added; forgetting it makes the
  // next lookup search again.
  if (lastName_ == name) {
    lastName_.reset();
    lastLookup_ = nullptr;
  }
}

const MessageLookup* MessageRegistry::lookupFor(const QString& localeName) {
  // lastName_ marks the cache as filled, so a remembered null also counts as an answer.
  if (lastName_ == localeName) return lastLookup_;
  const QString resolved = resolveLocaleName(localeName, [this](const QString& name) {
                             return holds(name);
                           }).value_or(localeName);
  lastName_ = localeName;
  lastLookup_ = tables_.value(resolved, nullptr);
  return lastLookup_;
}
