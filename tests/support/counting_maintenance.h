#pragma once

#include "controls/maintenance_actions.h"

// Counts the maintenance asked for; nothing is pruned or reset in a test.
class CountingMaintenance : public MaintenanceActions {
 public:
  QCoro::Task<> pruneCache() override {
    ++prunes;
    co_return;
  }
  QCoro::Task<> resetAppData() override {
    ++resets;
    co_return;
  }

  int prunes = 0;
  int resets = 0;
};
