#pragma once

#include <QList>

#include "model/script.h"
#include "state/stream_state_notifier.h"

// Owns the list of stored scripts, kept in step with the scripts table. Both operations replace
// the list at once and then start the write to the app database without waiting.
class ScriptsNotifier : public StreamStateNotifier<QList<Script>> {
 public:
  ScriptsNotifier();

  // Replaces the script with the same id or appends it, then stores its row.
  void putScript(const Script& script);
  // Removes the script with the id from the list, then deletes its row.
  void removeStoredScript(qint64 id);
  // The current list; empty while it loads or after a failure without an earlier list.
  QList<Script> scriptsOrEmpty() const;
};
