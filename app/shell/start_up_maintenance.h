#pragma once

#include "controls/maintenance_actions.h"

class ControllerStartUp;

// The developer options' maintenance, run by the start-up controller.
class StartUpMaintenance : public MaintenanceActions {
 public:
  explicit StartUpMaintenance(ControllerStartUp& startUp) : startUp_(startUp) {}

  QCoro::Task<> pruneCache() override;
  QCoro::Task<> resetAppData() override;

 private:
  ControllerStartUp& startUp_;
};
