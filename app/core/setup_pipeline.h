#pragma once

#include <QCoroTask>
#include <functional>
#include <optional>

#include "core/apply_request.h"
#include "core/apply_serializer.h"
#include "core/setup_steps.h"
#include "model/setup_state.h"

class AppShell;
class LoadingNotifier;

// Decides whether the core must be set up again and runs the set-up, one at a time.
class SetupPipeline {
 public:
  // proxiesLoading: the busy flag of the proxies page, raised by non-silent applies.
  SetupPipeline(SetupSteps steps, AppShell& shell, LoadingNotifier* proxiesLoading);

  // Unforced: only when the current profile's state changed since the last set-up. Failures are
  // shown in the message bar.
  QCoro::Task<> applyProfile(ApplyRequest request);
  QCoro::Task<bool> profileNeedsSetup();
  // Throws the core's error text unless it is tolerated.
  QCoro::Task<> setupCore(std::function<void()> onSetupDone);

  // Whether an apply is running now.
  bool isApplying() const { return serializer_.isRunning(); }
  // The state of the last set-up that succeeded.
  const std::optional<SetupState>& lastAppliedState() const { return lastApplied_; }

 private:
  QCoro::Task<> runApply(ApplyRequest request);

  SetupSteps steps_;
  AppShell& shell_;
  LoadingNotifier* proxiesLoading_;
  std::optional<SetupState> lastApplied_;
  ApplySerializer serializer_;
};
