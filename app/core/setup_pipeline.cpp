/*
 * Takes an apply request through the serializer to runApply, which drops it when nothing changed
 * and otherwise runs it under safeRun. There setupCore prepares, reads the state, configures the
 * core and records that state in lastApplied_; the refresh step follows. Later unforced requests
 * are compared with this record, so it is written only after an accepted reply.
 */
#include "core/setup_pipeline.h"

#include "base/app_logger.h"
#include "core/safe_run.h"
#include "core/setup_decision.h"
#include "core/text_error.h"
#include "model/loading_notifier.h"

SetupPipeline::SetupPipeline(SetupSteps steps, AppShell& shell, LoadingNotifier* proxiesLoading)
    : steps_(std::move(steps)),
      shell_(shell),
      proxiesLoading_(proxiesLoading),
      serializer_([this](ApplyRequest request) { return runApply(std::move(request)); }) {}

QCoro::Task<> SetupPipeline::applyProfile(ApplyRequest request) {
  return serializer_.apply(std::move(request));
}

QCoro::Task<bool> SetupPipeline::profileNeedsSetup() {
  const std::optional<qint64> id = steps_.currentProfileId();
  if (!id) co_return false;
  const SetupState state = co_await steps_.readSetupState(id);
  co_return setupStateChanged(state, lastApplied_);
}

QCoro::Task<> SetupPipeline::runApply(ApplyRequest request) {
  // Checked inside the serialized run, so it sees what the preceding apply recorded.
  if (!request.force && !co_await profileNeedsSetup()) co_return;
  LoadingNotifier* loading = request.silence ? nullptr : proxiesLoading_;
  SafeRunOptions options;
  if (loading) {
    options.before = [loading] { loading->startLoading(); };
    options.after = [loading] { loading->stopLoading(); };
  }
  const std::function<void()> onSetupDone = request.onSetupDone;
  const std::function<QCoro::Task<>()> task = [this, onSetupDone]() -> QCoro::Task<> {
    auto setup = setupCore(onSetupDone);
    co_await std::move(setup);
    co_await steps_.refresh();
  };
  auto run = safeRun<void>(shell_, task, options);
  co_await std::move(run);
}

QCoro::Task<> SetupPipeline::setupCore(std::function<void()> onSetupDone) {
  appLog(QStringLiteral("setup ===>"));
  // A refused preparation returns without an error: lastApplied_ stays as it was and the caller
  // still refreshes.
  if (!co_await steps_.prepare()) co_return;
  // The state is read once, and this same copy is configured and recorded, so an edit made
  // meanwhile still counts as a change.
  const SetupState state = co_await steps_.readSetupState(steps_.currentProfileId());
  auto configure = steps_.configure(state, std::move(onSetupDone));
  const std::optional<QString> reply = co_await std::move(configure);
  // Without a reply the core may still run the previous configuration: not applied.
  if (!reply) throw TextError(QStringLiteral("The core did not answer the set-up"));
  const QString error = *reply;
  if (!error.isEmpty()) {
    if (!isToleratedSetupError(error)) throw TextError(error);
    appLog(QStringLiteral("配置文件相关错误（已静默处理）: ") + error, LogLevel::warning);
  }
  // Also reached after a tolerated error, so an unforced apply does not repeat the set-up for the
  // same state.
  lastApplied_ = state;
}
