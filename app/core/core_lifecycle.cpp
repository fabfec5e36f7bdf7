/*
 * Takes the core process through start, initialisation, restart and parameter pushes, as
 * coroutines that report through providers and the user interface. connectCore has to succeed
 * before initCore can ask the core anything, and restartCore runs the two in that order after a
 * stop. The TUN setting the user asked for and the TUN state in force are kept apart:
 * checkTunPermission settles the second in realTunEnableProvider, and pushParameters sends that
 * one. A push can itself restart the core, and then gives way to the restart.
 */
#include "core/core_lifecycle.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDir>
#include <QScopeGuard>
#include <QTimer>
#include <exception>

#include "base/app_logger.h"
#include "base/keyed_debouncer.h"
#include "core/core_authorizer.h"
#include "core/core_client.h"
#include "core/core_runtime.h"
#include "core/core_user_interface.h"
#include "core/geodata_seeder.h"
#include "l10n/message_catalogue.h"
#include "model/core_input_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"

// The collaborators are held by reference and must outlive this object and its running coroutines.
CoreLifecycle::CoreLifecycle(ProviderContainer& container, CoreClient& client, CoreRuntime& runtime,
                             const CoreAuthorizer& authorizer, const GeodataSeeder& seeder,
                             QString homeDirectory, CoreUserInterface& ui, QString executablePath)
    : container_(container),
      client_(client),
      runtime_(runtime),
      authorizer_(authorizer),
      seeder_(seeder),
      home_(std::move(homeDirectory)),
      ui_(ui),
      executablePath_(std::move(executablePath)) {}

// The debounced call captures this, so it must not fire once the object is gone.
CoreLifecycle::~CoreLifecycle() { KeyedDebouncer::instance().cancel(FunctionTag::updateConfig); }

QString CoreLifecycle::coreExecutablePath() {
  const QString configured = QStringLiteral(QUORVANE_CORE_PATH);
  if (!configured.isEmpty()) {
    appLog(
        QStringLiteral(
            "Core executable from the build setting QUORVANE_CORE_PATH, not the packaged core: ") +
        configured);
    return configured;
  }
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("pelwickCore"));
}

QCoro::Task<> CoreLifecycle::connectCore() {
  container_.notifier(coreStatusProvider).setState(CoreStatus::connecting);
  // The timer runs beside the start, not after it: a start that fails after 50 ms waits 250 ms
  // more, one that takes 400 ms finds the timer expired and goes straight on. It is precise
  // because Qt's default coarse timer may fire about 5% early, here at 285 ms.
  QTimer minimum;
  minimum.setSingleShot(true);
  minimum.setTimerType(Qt::PreciseTimer);
  minimum.start(kMinimumConnectTime);
  const QString error = co_await client_.connection().startCoreProcess(executablePath_);
  if (minimum.isActive()) co_await qCoro(minimum).waitForTimeout();
  if (error.isEmpty()) {
    container_.notifier(coreStatusProvider).setState(CoreStatus::connected);
    co_return;
  }
  container_.notifier(coreStatusProvider).setState(CoreStatus::disconnected);
  appLog(QStringLiteral("The core did not start: ") + error, LogLevel::error);
  ui_.showMessage(error);
}

QCoro::Task<QString> CoreLifecycle::initCore() {
  // A core that did not start has nothing to answer; connectCore has said why.
  if (!client_.isCoreConnected()) co_return QStringLiteral("The core is not connected.");
  container_.notifier(coreStartingProvider).setState(true);
  // The guard resets the flag on every way out of the coroutine, including an exception.
  const auto started =
      qScopeGuard([this] { container_.notifier(coreStartingProvider).setState(false); });
  // No value means that the core gave no answer; false is an answer and leads on to the
  // initialisation.
  const std::optional<bool> initialised = co_await client_.getIsInit();
  if (!initialised) {
    co_await endUnansweringCore(QStringLiteral("getIsInit"));
    co_return appMessages().coreNotAnswering();
  }
  if (*initialised) {
    co_await runtime_.updateGroups();
    co_return QString();
  }
  const QString error = co_await initCoreWithHome(container_.read(versionProvider));
  co_return error;
}

QCoro::Task<QString> CoreLifecycle::initCoreWithHome(int version) {
  // Seeding comes first, and when it fails the core is not asked to initialise at all.
  const QString error = seeder_.copyGeoData();
  if (!error.isEmpty()) {
    appLog(QStringLiteral("The core's geodata could not be seeded: ") + error, LogLevel::error);
    ui_.showMessage(error);
    co_return error;
  }
  InitParams params{home_, version};
  const std::optional<bool> initialised = co_await client_.initClash(std::move(params));
  if (!initialised) {
    co_await endUnansweringCore(QStringLiteral("initClash"));
    co_return appMessages().coreNotAnswering();
  }
  co_return QString();
}

QCoro::Task<> CoreLifecycle::endUnansweringCore(QString step) {
  // The status changes before the process is ended, because CoreRuntime ignores a crash event
  // unless the status is connected. This deliberate end is therefore not reported as a crash as
  // well.
  container_.notifier(coreStatusProvider).setState(CoreStatus::disconnected);
  appLog(QStringLiteral("The core did not answer %1: ending it").arg(step), LogLevel::error);
  ui_.showMessage(appMessages().coreNotAnswering());
  co_await client_.connection().endCoreProcess();
}

void CoreLifecycle::setRestartFollowUp(RestartFollowUp followUp) {
  restartFollowUp_ = std::move(followUp);
}

QCoro::Task<> CoreLifecycle::restartCore(bool fromStatus) {
  container_.notifier(coreStatusProvider).setState(CoreStatus::disconnected);
  co_await client_.connection().stopCoreProcess(true);
  co_await connectCore();
  // After a failed connect this returns at once. Its text can be dropped, as the failure has been
  // shown already, and the follow-up runs either way.
  co_await initCore();
  if (restartFollowUp_) co_await restartFollowUp_(fromStatus);
}

bool CoreLifecycle::refuseUnavailableTun() {
  if (!container_.read(patchClashConfigProvider).tun.enable || authorizer_.canGrantRights())
    return false;
  container_.notifier(patchClashConfigProvider).updateNotifierState([](ClashConfig patch) {
    patch.tun.enable = false;
    return patch;
  });
  appLog(QStringLiteral("TUN refused: the core's rights cannot be granted on this system"),
         LogLevel::warning);
  ui_.showMessage(appMessages().tunUnavailable());
  return true;
}

QCoro::Task<Result<bool>> CoreLifecycle::checkTunPermission(bool requested) {
  bool enable = requested;
  // A request for TUN off, or for TUN that is already in force, needs no authorisation and goes
  // straight to the result.
  if (requested && !container_.read(realTunEnableProvider)) {
    if (!authorizer_.canGrantRights()) {
      refuseUnavailableTun();
      enable = false;
    } else {
      // An error goes on with TUN off, a success restarts the core and abandons the step, and any
      // other code goes on with TUN as requested.
      const AuthorizeCode code = co_await authorizer_.authorizeCore();
      if (code == AuthorizeCode::error) enable = false;
      if (code == AuthorizeCode::success) {
        co_await restartCore();
        Result<bool> abandoned = Result<bool>::error(QString());
        co_return abandoned;
      }
    }
  }
  container_.notifier(realTunEnableProvider).setState(enable);
  Result<bool> result = Result<bool>::success(enable);
  co_return result;
}

void CoreLifecycle::updateConfigDebounced() {
  // A switch that cannot be had is refused at once, not after the delay.
  refuseUnavailableTun();
  // Nobody reads the result of the task started here; pushParameters reports its own failures.
  KeyedDebouncer::instance().call(FunctionTag::updateConfig, [this] { pushParameters(); });
}

QCoro::Task<QString> CoreLifecycle::pushParameters() {
  QString error;
  try {
    UpdateParams params = container_.read(updateParamsProvider);
    const Result<bool> tun = co_await checkTunPermission(params.tun.enable);
    // The core was restarted, which is no failure, so the push ends without a message.
    if (tun.type == ResultType::error) co_return QString();
    // Read after the check, which may have turned TUN down: with TUN requested and the
    // authorisation in error, params still says true while the provider says false, and false is
    // sent.
    params.tun.enable = container_.read(realTunEnableProvider);
    error = co_await client_.updateConfig(std::move(params));
  } catch (const std::exception& failure) {
    error = QString::fromUtf8(failure.what());
  }
  if (!error.isEmpty()) {
    appLog(error, LogLevel::error);
    ui_.showMessage(error);
  }
  co_return error;
}
