/*
 * Carries out the app's commands on the core and on the shared state in the container. Applying a
 * profile goes through `pipeline_`, starting and stopping through `running_`, and edits of
 * profiles are stored first and applied afterwards, mostly through one debounced call. A restart
 * of the core comes back in through the follow-up registered in the constructor, which applies or
 * starts again. Coroutines here begin to run when called, so a task held in a local and never
 * awaited simply runs on without its caller waiting.
 */
#include "core/app_controller.h"

#include <QFile>

#include "base/app_logger.h"
#include "base/keyed_debouncer.h"
#include "core/app_shell.h"
#include "core/core_client.h"
#include "core/core_config_paths.h"
#include "core/core_lifecycle.h"
#include "core/core_setup_steps.h"
#include "core/profile_auto_update.h"
#include "core/profile_update.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/proxy_selection.h"
#include "model/runtime_providers.h"
#include "model/settings_providers.h"
#include "profiles/subscription_profile.h"
#include "state/provider_container.h"

// `pipeline_` and `running_` are built from `services_`, not from the moved-from parameter, so
// `services_` must be initialised before them.
AppController::AppController(Services services)
    : services_(std::move(services)),
      pipeline_(services_.steps, services_.shell, services_.proxiesLoading),
      running_(services_.core, services_.container, services_.periodic) {
  services_.lifecycle.setRestartFollowUp(
      [this](bool fromStatus) { return followCoreRestart(fromStatus); });
}

// The follow-up and the pending debounced call both capture `this`, so neither may be left behind
// to run on a destroyed controller.
AppController::~AppController() {
  services_.lifecycle.setRestartFollowUp({});
  services_.debouncer.cancel(FunctionTag::applyProfile);
}

QCoro::Task<> AppController::applyProfile(ApplyRequest request) {
  return pipeline_.applyProfile(std::move(request));
}

// Every debounced apply uses the same tag, whatever its flags, and the destructor cancels by that
// tag. The task is not awaited, so the debouncer's callback returns while the apply goes on.
void AppController::applyProfileDebounced(bool force, bool silence) {
  services_.debouncer.call(FunctionTag::applyProfile, [this, force, silence] {
    auto run = applyProfile(ApplyRequest{force, silence, {}});
  });
}

// Stopping ends the tasks and clears the figures shown. Starting with `init` applies the profile
// first and starts from within that apply; without it, the proxy starts first and a debounced
// apply follows.
QCoro::Task<> AppController::updateStatus(bool isStart, bool init) {
  ProviderContainer& container = services_.container;
  if (!isStart) {
    // A core that does not answer (a frozen one) holds the stop no longer than its bound.
    const bool answered = co_await running_.stopRunningTasks();
    if (!answered) co_await services_.lifecycle.endUnansweringCore(QStringLiteral("stopListener"));
    // Checked again here, because the core may have been ended just above or have gone earlier.
    if (services_.core.isCoreConnected()) services_.core.resetTraffic();
    // Empties the history but keeps its capacity.
    container.notifier(trafficsProvider).updateNotifierState([](const auto& history) {
      return CappedList<Traffic>(history.maxLength());
    });
    container.notifier(totalTrafficProvider).setState(Traffic{});
    // No run time at all, rather than zero, marks the stopped state.
    container.notifier(runTimeProvider).setState(std::nullopt);
    if (services_.refreshSubscriptionInfo) services_.refreshSubscriptionInfo();
    co_return;
  }
  if (init) {
    startUpActionPending_ = false;
    ApplyRequest request;
    request.force = true;
    // Starting hangs on the set-up being done, so the listener is not asked for before then. The
    // task is dropped, so the callback does not hold up the apply.
    request.onSetupDone = [this] { auto start = startRunning(); };
    auto apply = applyProfile(std::move(request));
    co_await std::move(apply);
    co_return;
  }
  // When the core had to be restarted, this call goes no further and leaves the rest to the
  // restart's follow-up.
  if (co_await restartCoreIfNeeded()) co_return;
  if (!container.read(initProvider)) co_return;
  const bool running = co_await startRunning();
  // Forced and silent, and only after a start that the core answered.
  if (running) applyProfileDebounced(true, true);
}

// A core that does not answer is ended, and the stop path then clears whatever the attempt left in
// the state. That path never starts anything, so the two methods cannot call each other endlessly.
QCoro::Task<bool> AppController::startRunning() {
  const bool answered = co_await running_.startRunningTasks();
  if (!answered) {
    co_await services_.lifecycle.endUnansweringCore(QStringLiteral("startListener"));
    co_await updateStatus(false);
  }
  co_return answered;
}

void AppController::stopAfterCoreEnded() {
  // Without a start time nothing runs, so a core that ends while the proxy is stopped leaves the
  // state alone.
  if (!running_.startTime()) return;
  appLog(QStringLiteral("The core ended while the proxy was started: stopping"), LogLevel::warning);
  auto stop = updateStatus(false);
}

// True means that a restart was made, not that the core is connected now.
QCoro::Task<bool> AppController::restartCoreIfNeeded() {
  if (services_.core.isCoreConnected()) co_return false;
  co_await services_.lifecycle.restartCore(true);
  co_return true;
}

QCoro::Task<> AppController::restartCore() { return services_.lifecycle.restartCore(); }

QCoro::Task<Profile> AppController::downloadProfile(Profile profile) {
  return services_.downloadProfile(std::move(profile));
}

QCoro::Task<> AppController::followCoreRestart(bool fromStatus) {
  // A restart inside a set-up (new TUN rights) cannot wait for the apply it asks for, which
  // runs once the current one has ended.
  const bool insideApply = pipeline_.isApplying();
  // `insideApply` has to be read before this point: the apply begun below could itself make
  // `isApplying` true, and its end would then never be awaited. A restart that neither came from a
  // start nor met a started proxy needs only its configuration back.
  if (!fromStatus && !services_.container.read(isStartProvider)) {
    ApplyRequest request;
    request.force = true;
    auto apply = applyProfile(request);
    if (!insideApply) co_await std::move(apply);
    co_return;
  }
  // The `init` path applies the profile and starts the proxy once the set-up is done, as a new
  // core has neither.
  auto start = updateStatus(true, true);
  if (!insideApply) co_await std::move(start);
}

QCoro::Task<> AppController::updateProviders() {
  return ::updateProviders(services_.core, services_.container);
}

QCoro::Task<> AppController::deleteProfile(qint64 id) {
  ProviderContainer& container = services_.container;
  // Removed from the list before the list is read again below, so the deleted profile cannot be
  // picked as its own successor.
  container.notifier(profilesProvider).deleteProfile(id);
  deleteProfileFiles(id);
  // Deleting a profile that is not current changes neither the selection nor the running proxy.
  if (currentProfileId() != id) co_return;
  const QList<Profile> left = container.read(profilesProvider);
  if (left.isEmpty()) {
    container.notifier(currentProfileIdProvider).setState(std::nullopt);
    // With no profile left the proxy stops; the stop is not awaited, so the deletion ends without
    // it.
    auto stop = updateStatus(false);
  } else {
    // With profiles 1, 2 and 3 and 2 current, deleting 2 makes 1 current.
    container.notifier(currentProfileIdProvider).setState(left.first().id);
  }
}

// For id 7 the app removes `7.yaml` itself and asks the core to delete `providers/7`. The core's
// reply is not awaited.
void AppController::deleteProfileFiles(qint64 id) {
  const QString name = QString::number(id);
  QFile::remove(profilesPath() + QStringLiteral("/") + name + QStringLiteral(".yaml"));
  auto reply = services_.core.deleteFile(profilesPath() + QStringLiteral("/providers/") + name);
}

// Returns the resolved name even when there is no current profile to keep it in, so the caller can
// use it either way. It stores the choice but does not select it in the core.
QString AppController::selectProxyInCurrentProfile(const QString& groupName,
                                                   const QString& proxyName) {
  ProviderContainer& container = services_.container;
  const QString name = resolveGlobalSelection(groupName, proxyName, container.read(groupsProvider));
  std::optional<Profile> profile = container.read(currentProfileProvider);
  if (!profile) return name;
  const auto stored = profile->selectedMap.constFind(groupName);
  // An unchanged choice is not stored again, which spares the profile list a needless update.
  if (stored != profile->selectedMap.cend() && *stored == name) return name;
  profile->selectedMap.insert(groupName, name);
  putProfile(*profile);
  return name;
}

void AppController::setCurrentGroupName(const QString& groupName) {
  std::optional<Profile> profile = services_.container.read(currentProfileProvider);
  // A copy is edited and put back, and only when the name differs.
  if (!profile || profile->currentGroupName == groupName) return;
  profile->currentGroupName = groupName;
  putProfile(*profile);
}

void AppController::saveProfileAndReapply(const Profile& profile) {
  putProfile(profile);
  // A profile that is not current is only saved, since the core does not run it.
  if (currentProfileId() == profile.id) applyProfileDebounced(false, false);
}

void AppController::saveProfileAndSelectIfNone(const Profile& profile) {
  // Stored before it is selected, so the current id never points at a profile missing from the
  // list.
  putProfile(profile);
  if (!currentProfileId())
    services_.container.notifier(currentProfileIdProvider).setState(profile.id);
}

// The callbacks capture `this`, so they must not be called once the controller is gone.
ProfileActions AppController::profileActions() {
  ProfileActions actions;
  actions.applyProfile = [this](ApplyRequest request) { return applyProfile(std::move(request)); };
  actions.saveProfileAndSelectIfNone = [this](const Profile& p) { saveProfileAndSelectIfNone(p); };
  actions.saveProfileAndReapply = [this](const Profile& p) { saveProfileAndReapply(p); };
  actions.deleteProfile = [this](qint64 id) { return deleteProfile(id); };
  return actions;
}

QCoro::Task<> AppController::autoUpdateProfiles() {
  // Works on a copy of the list, so updates that change profiles meanwhile do not disturb it.
  const QList<Profile> profiles = services_.container.read(profilesProvider);
  // A named local lives in this coroutine's frame until the awaited run ends, so it is still there
  // for each update.
  const std::function<QCoro::Task<>(Profile)> update = [this](Profile profile) {
    return updateDueProfile(std::move(profile));
  };
  auto run = ::autoUpdateProfiles(profiles, update);
  co_await std::move(run);
}

QCoro::Task<> AppController::updateDueProfile(Profile profile) {
  // Kept as a local for the same reason: it has to last until the update has ended.
  const std::function<void(bool, bool)> applyDebounced = [this](bool force, bool silence) {
    applyProfileDebounced(force, silence);
  };
  auto update = updateProfile(services_.container, std::move(profile), services_.downloadProfile,
                              applyDebounced);
  co_await std::move(update);
}

// Like the toggles below, it flips the value inside the updater, working from the state handed in
// rather than from one read earlier.
void AppController::toggleAutoLaunch() {
  services_.container.notifier(appSettingProvider).updateNotifierState([](AppSettingProps props) {
    props.autoLaunch = !props.autoLaunch;
    return props;
  });
}

void AppController::toggleSystemProxy() {
  services_.container.notifier(networkSettingProvider).updateNotifierState([](NetworkProps props) {
    props.systemProxy = !props.systemProxy;
    return props;
  });
}

void AppController::toggleTun() {
  services_.container.notifier(patchClashConfigProvider).updateNotifierState([](ClashConfig patch) {
    patch.tun.enable = !patch.tun.enable;
    return patch;
  });
}

void AppController::toggleShowTrayTitle() {
  services_.container.notifier(appSettingProvider).updateNotifierState([](AppSettingProps props) {
    props.showTrayTitle = !props.showTrayTitle;
    return props;
  });
}

// The lookup and the store share one `try`, so an exception from either ends in a message instead
// of reaching the caller.
void AppController::applyScriptToSubscription(qint64 scriptId) {
  try {
    Profile profile = subscriptionProfileIn(services_.container.read(profilesProvider));
    profile.overwriteType = OverwriteType::script;
    profile.scriptId = scriptId;
    putProfile(profile);
    // The edit is saved in any case, but the core gets a new configuration only when the
    // subscription is the current profile.
    if (currentProfileId() == subscriptionProfileId) applyProfileDebounced(true, true);
    services_.shell.showAppMessage(
        lookupMessage(QStringLiteral("Script applied to subscription configuration"),
                      QStringLiteral("scriptAppliedToSubscription")));
  } catch (const std::exception& failure) {
    const QString error = QString::fromUtf8(failure.what());
    services_.shell.showAppMessage(lookupMessage(QStringLiteral("Failed to apply: ") + error,
                                                 QStringLiteral("applyScriptFailed"), {error}));
  }
}

void AppController::removeScriptFromSubscription() {
  try {
    Profile profile = subscriptionProfileIn(services_.container.read(profilesProvider));
    // With no script in force there is nothing to undo, so it returns without a store, an apply or
    // a message.
    if (profile.overwriteType != OverwriteType::script) return;
    profile.overwriteType = OverwriteType::standard;
    // Cleared together with the type, so no script id stays behind on a standard profile.
    profile.scriptId.reset();
    putProfile(profile);
    if (currentProfileId() == subscriptionProfileId) applyProfileDebounced(true, true);
    services_.shell.showAppMessage(lookupMessage(QStringLiteral("Script application removed"),
                                                 QStringLiteral("scriptRemovedFromSubscription")));
  } catch (const std::exception& failure) {
    const QString error = QString::fromUtf8(failure.what());
    services_.shell.showAppMessage(
        lookupMessage(QStringLiteral("Failed to remove application: ") + error,
                      QStringLiteral("removeScriptFailed"), {error}));
  }
}

// Empty both without a current profile and for a profile that has no group chosen.
std::optional<QString> AppController::readCurrentGroupName() {
  const std::optional<Profile> profile = readCurrentProfile();
  return profile ? profile->currentGroupName : std::nullopt;
}

std::optional<Profile> AppController::readCurrentProfile() {
  return services_.container.read(currentProfileProvider);
}

QList<Group> AppController::readGroups() { return services_.container.read(groupsProvider); }

QList<Group> AppController::readCurrentGroups() {
  return services_.container.read(currentGroupsStateProvider).value;
}

QString AppController::readRealTestUrl(const std::optional<QString>& testUrl) {
  return services_.container.read(realTestUrlProvider(testUrl));
}

int AppController::bumpSortNum() {
  return services_.container.notifier(sortNumProvider).incrementSortNum();
}

// Only stores; whether the change is applied is up to the caller.
void AppController::putProfile(const Profile& profile) {
  services_.container.notifier(profilesProvider).putProfile(profile);
}

// Read from the container each time, so it reflects a selection made moments before.
std::optional<qint64> AppController::currentProfileId() {
  return services_.container.read(currentProfileIdProvider);
}
