/*
 * Each maintenance call awaits the controller's own task and finishes only when that does.
 */
#include "shell/start_up_maintenance.h"

#include "core/controller_start_up.h"

QCoro::Task<> StartUpMaintenance::pruneCache() { co_await startUp_.cleanOrphanFiles(); }

QCoro::Task<> StartUpMaintenance::resetAppData() { co_await startUp_.resetAppData(); }
