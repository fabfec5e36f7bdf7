#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/apply_request.h"
#include "core/profile_actions.h"
#include "core/running_tasks.h"
#include "core/setup_pipeline.h"
#include "model/group.h"
#include "model/profile.h"

class AppShell;
class CoreClient;
class CoreLifecycle;
class KeyedDebouncer;
class LoadingNotifier;
class PeriodicTasks;
class ProviderContainer;

// The one object through which the pages and the shell start, stop and apply, and record
// choices in the profiles.
class AppController {
 public:
  struct Services {
    CoreClient& core;
    CoreLifecycle& lifecycle;
    ProviderContainer& container;
    PeriodicTasks& periodic;
    KeyedDebouncer& debouncer;
    AppShell& shell;
    LoadingNotifier* proxiesLoading = nullptr;
    SetupSteps steps;
    // Started after every stop: refreshes the cached subscription information when signed in.
    std::function<void()> refreshSubscriptionInfo;
    // Fetches a profile again from its URL (the profile downloader's downloadProfile).
    std::function<QCoro::Task<Profile>(Profile)> downloadProfile;
  };

  // Takes over the lifecycle's restart follow-up while it lives.
  explicit AppController(Services services);
  ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // Start with init: the set-up, then the running tasks as soon as setupConfig is sent.
  // Start without: restart a disconnected core, or resume the running tasks and re-apply.
  QCoro::Task<> updateStatus(bool isStart, bool init = false);
  QCoro::Task<> applyProfile(ApplyRequest request = {});
  // Through the debouncer; the last call's flags win.
  void applyProfileDebounced(bool force = false, bool silence = false);
  // The core ended by itself while the proxy was started: the proxy stops (run time, traffic,
  // listeners of the system proxy and the tray follow) without waiting for the gone core, so
  // the next start brings up a new one at once.
  void stopAfterCoreEnded();
  // True when the core was not connected and a restart, which starts the proxy again, ran.
  QCoro::Task<bool> restartCoreIfNeeded();
  QCoro::Task<> updateProviders();
  // The dashboard's restart of the core, connected or not.
  QCoro::Task<> restartCore();
  // Fetches the profile again from its URL, without storing it.
  QCoro::Task<Profile> downloadProfile(Profile profile);

  // Drops the profile and its files without waiting for them; a deleted current profile gives
  // way to the first one left, or stops the proxy when none is.
  QCoro::Task<> deleteProfile(qint64 id);
  void deleteProfileFiles(qint64 id);
  // Records the choice in the current profile; the name recorded.
  QString selectProxyInCurrentProfile(const QString& groupName, const QString& proxyName);
  void setCurrentGroupName(const QString& groupName);
  void saveProfileAndReapply(const Profile& profile);
  void saveProfileAndSelectIfNone(const Profile& profile);
  // These operations for the subscription sync and the card's update.
  ProfileActions profileActions();
  // Updates every due profile in list order; a failing one is logged and the others go on.
  QCoro::Task<> autoUpdateProfiles();

  void toggleAutoLaunch();
  void toggleSystemProxy();
  void toggleTun();
  void toggleShowTrayTitle();

  // The scripts page's actions on the subscription profile; the outcome is an app message.
  void applyScriptToSubscription(qint64 scriptId);
  void removeScriptFromSubscription();

  std::optional<QString> readCurrentGroupName();
  std::optional<Profile> readCurrentProfile();
  QList<Group> readGroups();
  QList<Group> readCurrentGroups();
  QString readRealTestUrl(const std::optional<QString>& testUrl = std::nullopt);
  // The sort number before the bump.
  int bumpSortNum();

  // True until an updateStatus with init runs.
  bool startUpActionPending() const { return startUpActionPending_; }
  SetupPipeline& pipeline() { return pipeline_; }
  RunningTasks& running() { return running_; }

 private:
  // After a restart: apply the profile while the proxy is stopped, else start it again.
  QCoro::Task<> followCoreRestart(bool fromStatus);
  // The running tasks; a core that does not answer their start is ended and the proxy stops
  // again. True when they run.
  QCoro::Task<bool> startRunning();
  QCoro::Task<> updateDueProfile(Profile profile);
  void putProfile(const Profile& profile);
  std::optional<qint64> currentProfileId();

  Services services_;
  SetupPipeline pipeline_;
  RunningTasks running_;
  bool startUpActionPending_ = true;
};
