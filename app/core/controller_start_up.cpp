/*
 * Takes the app from its first frame to a connected core and holds the actions that clean up or
 * wipe its data. The start-up is one long coroutine: account data and window first, then the
 * preference check, the core connection and the start-up action, and only at the end is
 * initProvider set. The maintenance actions ask the user first where data or the core is at stake,
 * then delete files through the core or directly. They all work on the shared services, which are
 * held by reference and must outlive every coroutine started here.
 */
#include "core/controller_start_up.h"

#include <QCoroFuture>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QSet>
#include <QtConcurrent>
#include <stdexcept>
#include <vector>

#include "base/app_logger.h"
#include "core/app_controller.h"
#include "core/app_shell.h"
#include "core/core_client.h"
#include "core/core_config_paths.h"
#include "core/core_lifecycle.h"
#include "core/orphan_files.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "model/setup_providers.h"
#include "platform/preferences_store.h"
#include "state/async_data.h"
#include "state/provider_container.h"

namespace {

// Every entry below the folder, in listing order (the folder's own entries before deeper ones).
QFuture<QStringList> listRecursively(QString folder) {
  // Runs on the thread pool with its own copy of the folder name, so a large tree does not block
  // the caller. A folder that does not exist gives an empty list.
  return QtConcurrent::run([folder] {
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) paths.append(it.next());
    return paths;
  });
}

}  // namespace

ControllerStartUp::ControllerStartUp(Services services) : services_(std::move(services)) {}

QCoro::Task<> ControllerStartUp::initAppController() {
  // This refers into the object itself, which therefore has to stay alive until the coroutine
  // ends.
  const Hooks& hooks = services_.hooks;
  if (hooks.installFrameworkErrorHook) hooks.installFrameworkErrorHook();
  if (hooks.restoreAccountData) {
    try {
      co_await hooks.restoreAccountData();
    } catch (...) {
      // The cache is only a convenience: a failure is logged and the start-up goes on to the
      // refresh.
      appLog(QStringLiteral("cached account data unreadable"), LogLevel::warning);
    }
  }
  if (hooks.refreshAccountData) hooks.refreshAccountData();
  if (hooks.removeDuplicateSubscriptions) hooks.removeDuplicateSubscriptions();
  if (hooks.updateTray) hooks.updateTray();
  // The profile downloads run beside the rest of the start-up, however long they take.
  auto update = services_.controller.autoUpdateProfiles();
  if (hooks.syncLaunchAtStartup) co_await hooks.syncLaunchAtStartup();
  const AppSettingProps settings = services_.container.read(appSettingProvider);
  // A silent launch keeps the window hidden: silentLaunch true gives visible false.
  if (hooks.setWindowVisible) hooks.setWindowVisible(!settings.silentLaunch);
  // Awaited before the core is touched, so the question about an unavailable store is answered
  // first.
  co_await checkPreferenceStore();
  if (hooks.scheduleUpdateCheck) hooks.scheduleUpdateCheck();
  // The connection has to be awaited before initCore, which talks to the core over it.
  co_await services_.lifecycle.connectCore();
  // Its failures have been shown.
  co_await services_.lifecycle.initCore();
  co_await runStartUpAction();
  // Set last, so whoever watches initProvider sees true only after the start-up action has ended
  // without throwing.
  services_.container.notifier(initProvider).setState(true);
}

QCoro::Task<> ControllerStartUp::runStartUpAction() {
  AppController& controller = services_.controller;
  // Checked here rather than by the caller, because the action may have been called off during the
  // awaits before it.
  if (!controller.startUpActionPending()) {
    appLog(QStringLiteral("init status cancel"));
    co_return;
  }
  appLog(QStringLiteral("init status"));
  const bool hasStarted = controller.running().startTime().has_value();
  if (hasStarted || services_.container.read(appSettingProvider).autoRun) {
    // C++ allows no co_await inside a catch block, so the failure is noted in a flag and the
    // second attempt follows outside it. That attempt drops the second argument, and if it throws
    // too, the exception goes to the caller.
    bool failed = false;
    try {
      co_await controller.updateStatus(true, true);
    } catch (...) {
      failed = true;
    }
    if (failed) co_await controller.updateStatus(true);
    co_return;
  }
  // Without a start the profile is still applied, forced at first and, if that throws, once more
  // with a default request.
  bool failed = false;
  try {
    ApplyRequest forced;
    forced.force = true;
    auto apply = controller.applyProfile(std::move(forced));
    co_await std::move(apply);
  } catch (...) {
    failed = true;
  }
  if (failed) co_await controller.applyProfile(ApplyRequest{});
}

QCoro::Task<> ControllerStartUp::checkPreferenceStore() {
  PreferencesStore& preferences = services_.preferences;
  if (preferences.isPreferenceStoreAvailable()) co_return;
  const QString question = appMessages().cacheCorrupt();
  const QString title = appMessages().tip();
  const std::optional<bool> answer = co_await services_.shell.showTipDialog(question, title);
  // A dismissed dialog gives no answer, which is not equal to true, so the file stays. The exit
  // sequence below runs whatever the answer was.
  if (answer == true && QFile::exists(preferences.filePath()))
    QFile::remove(preferences.filePath());
  if (services_.hooks.runExitSequence) services_.hooks.runExitSequence();
}

QCoro::Task<> ControllerStartUp::cleanOrphanFiles() {
  ProviderContainer& container = services_.container;
  QSet<qint64> profileIds;
  for (const Profile& profile : container.read(profilesProvider)) profileIds.insert(profile.id);
  // Awaited so that the ids come from the loaded scripts and not from a list still on its way.
  const QList<Script> scripts = co_await asyncData(container, scriptsProvider);
  QSet<qint64> scriptIds;
  for (const Script& script : scripts) scriptIds.insert(script.id);
  const QStringList orphans =
      co_await listOrphanFiles(services_.supportPath, profileIds, scriptIds);
  // QCoro tasks start when they are called, so all deletions are under way before the first reply
  // is awaited.
  std::vector<QCoro::Task<QString>> deletions;
  for (const QString& path : orphans) deletions.push_back(services_.core.deleteFile(path));
  QString refusal;
  for (QCoro::Task<QString>& deletion : deletions) {
    const QString reply = co_await std::move(deletion);
    // Only the first complaint is kept, and the loop goes on: one refused file does not keep the
    // other replies from being awaited before the throw.
    if (refusal.isEmpty() && !reply.isEmpty()) refusal = reply;
  }
  if (!refusal.isEmpty()) throw std::runtime_error(refusal.toStdString());
}

QCoro::Task<> ControllerStartUp::clearDataAction() {
  const QString question = appMessages().confirmClearAllData();
  const std::optional<bool> answer = co_await services_.shell.showTipDialog(question);
  if (answer == true) co_await resetAppData();
}

QCoro::Task<> ControllerStartUp::resetAppData() {
  PreferencesStore& preferences = services_.preferences;
  co_await preferences.clearPreferences();
  appLog(QStringLiteral("clear preferences"));
  if (services_.hooks.clearSecrets) co_await services_.hooks.clearSecrets();
  // The database must be closed before its file is removed below, or the app would still hold it
  // open.
  if (services_.hooks.closeDatabase) co_await services_.hooks.closeDatabase();
  const QString database = services_.supportPath + QStringLiteral("/database.sqlite");
  if (QFile::exists(database)) QFile::remove(database);
  const QStringList entries =
      co_await listRecursively(services_.supportPath + QStringLiteral("/profiles"));
  for (const QString& path : entries) co_await services_.core.deleteFile(path);
  // The written configuration holds the profile in (enciphered) full.
  QFile::remove(services_.supportPath + QStringLiteral("/config.yaml"));
  // Clears again whatever was stored while the awaits above let other code run.
  co_await preferences.clearPreferences();
  if (services_.hooks.runExitSequence) services_.hooks.runExitSequence();
}

QCoro::Task<> ControllerStartUp::crashCoreAction() {
  const QString question = appMessages().confirmForceCrashCore();
  const std::optional<bool> answer = co_await services_.shell.showTipDialog(question);
  // Started but not awaited, since a core that crashes may never reply.
  if (answer == true) auto crash = services_.core.crash();
}
