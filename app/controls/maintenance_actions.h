#pragma once

#include <QCoroTask>

// The developer options' maintenance; the shell implements it over the start-up controller.
class MaintenanceActions {
 public:
  virtual ~MaintenanceActions() = default;

  // Deletes the profile, provider and script files nothing uses; fails with the core's first
  // refusal.
  virtual QCoro::Task<> pruneCache() = 0;
  // Clears the session's secrets, every preference, the database and the profiles, then ends
  // the app through the exit sequence. Callers ask the user first.
  virtual QCoro::Task<> resetAppData() = 0;
};
