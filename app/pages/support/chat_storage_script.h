#pragma once

#include <QString>

#include "base/json.h"

// Page scripts that keep a chat service's page storage: the entries whose key, lower-cased,
// contains `needle` (with the Crisp token when `withToken`).
struct ChatStorageScript {
  QString needle;
  bool withToken = false;

  // Declares `collectChatState()` and `persistChatState()` (hands the state to the app).
  QString collector() const;
  // Writes the matching text entries of a saved state back into the page storage.
  QString restore(const Json& savedState) const;
  // Saves every 10 s, when the page is hidden and before it unloads.
  static QString periodicSaving();
  // An expression giving the state now, or null on any error (for the capture at release).
  QString capture() const;
};
