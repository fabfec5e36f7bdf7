#pragma once

#include <QCoroTask>
#include <functional>
#include <memory>

#include "core/apply_request.h"
#include "core/running_tasks.h"
#include "core/setup_pipeline.h"

class AppShell;
class CoreClient;
class KeyedDebouncer;
class LoadingNotifier;
class PeriodicTasks;
class ProviderContainer;

// The one object through which the pages and the shell start, stop and apply.
class AppController {
 public:
  struct Services {
    CoreClient& core;
    ProviderContainer& container;
    PeriodicTasks& periodic;
    KeyedDebouncer& debouncer;
    AppShell& shell;
    LoadingNotifier* proxiesLoading = nullptr;
    SetupSteps steps;
    // True when the core was not connected and a restart, which starts again itself, began.
    std::function<QCoro::Task<bool>()> restartCoreIfNeeded;
  };

  explicit AppController(Services services);

  // Start with init: the set-up, then the running tasks as soon as setupConfig is sent.
  // Start without: restart a disconnected core, or resume the running tasks and re-apply.
  QCoro::Task<> updateStatus(bool isStart, bool init = false);
  QCoro::Task<> applyProfile(ApplyRequest request = {});
  // Through the debouncer; the last call's flags win.
  void applyProfileDebounced(bool force = false, bool silence = false);

  // True until an updateStatus with init runs.
  bool startUpActionPending() const { return startUpActionPending_; }
  SetupPipeline& pipeline() { return pipeline_; }
  RunningTasks& running() { return running_; }

 private:
  Services services_;
  SetupPipeline pipeline_;
  RunningTasks running_;
  bool startUpActionPending_ = true;
};
