/*
 * Runs one subscription sync at a time: reads the panel's answer, publishes the plan status, then
 * downloads, applies or deletes the stored profile. The two signals and the first frame enter
 * through startSync; syncSubscription guards against overlap and reports failures, and runSync
 * does the steps. Session, view or object may go away during any wait, so runSync calls keepGoing
 * after its waits, with the generation taken at the start. The RunAbandoned exception ends such a
 * run quietly.
 */
#include "core/subscription_sync.h"

#include <QCoroTimer>
#include <QDateTime>

#include "base/app_logger.h"
#include "base/settle_signal.h"
#include "core/private/session_guard.h"
#include "core/subscription_downloads.h"
#include "core/subscription_sync_view.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "profiles/subscription_profile.h"

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// Carries a failure as a value, because co_await is not allowed inside a catch block and the
// callers must run keepGoing before they act on the failure.
struct Outcome {
  std::exception_ptr failure;
};

// Runs the task to its end; its failure, or none.
QCoro::Task<Outcome> outcomeOf(QCoro::Task<> task) {
  Outcome outcome;
  try {
    co_await std::move(task);
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  co_return outcome;
}

// Forced, never updated, or at least one whole day since the last update.
bool isDownloadDue(const Profile& profile, bool force) {
  if (force || !profile.lastUpdateDate) return true;
  // Integer division drops the part day: 23 hours gives 0 and is not due, 47 hours gives 1 and is.
  return profile.lastUpdateDate->msecsTo(QDateTime::currentDateTimeUtc()) / kDayMs >= 1;
}

}  // namespace

SubscriptionSync::SubscriptionSync(SessionStore& session, SubscriptionSyncView& view,
                                   SubscriptionDownloads& downloads, ProfileActions actions,
                                   SubscriptionTiming timing, QObject* parent)
    : QObject(parent),
      session_(session),
      view_(view),
      downloads_(downloads),
      actions_(std::move(actions)),
      timing_(timing) {
  ProviderContainer& container = session_.container();
  loginSignal_ = container.listen(loginSignalProvider, [this](bool, bool) {
    if (!view_.isShown()) return;
    // Set before the sync starts, so that afterFirstFrame does not ask for a second forced one.
    loginSyncRequested_ = true;
    startSync(true);
  });
  accountRefreshSignal_ = container.listen(accountRefreshSignalProvider, [this](bool, bool) {
    if (!view_.isShown()) return;
    // Cleared first, or the unforced sync would return at once. If a run is already going, this
    // call does nothing, but the cleared flag lets a later unforced call through.
    syncedOnce_ = false;
    startSync(false);
  });
}

SubscriptionSync::~SubscriptionSync() = default;

void SubscriptionSync::afterFirstFrame() {
  if (view_.isShown() && !loginSyncRequested_) startSync(true);
}

void SubscriptionSync::startSync(bool force) {
  // The coroutine starts here and goes on after its Task is dropped. Nobody awaits it, so
  // syncSubscription has to catch what runSync throws.
  QCoro::Task<> run = syncSubscription(force);
  Q_UNUSED(run);
}

QCoro::Task<> SubscriptionSync::syncSubscription(bool force) {
  // The object may be destroyed during a wait; members may be touched after a co_await only once
  // this pointer has been checked.
  const QPointer<SubscriptionSync> self(this);
  if (syncRunning_) {
    if (!force) co_return;
    // An own reference keeps the signal alive while waiting, even if the object goes or running_
    // is replaced.
    const std::shared_ptr<SettleSignal> running = running_;
    co_await running->wait();
    // Several forced calls may wake together. The first sets syncRunning_ again and the others
    // then drop out while that run is going, so the waiters share one extra run.
    if (self && view_.isShown() && !syncRunning_) co_await syncSubscription(true);
    co_return;
  }
  if (!force) {
    if (syncedOnce_ || !view_.isShown()) co_return;
    // Marked before the run, so a failed run counts too and is not repeated by unforced calls
    // until the next account refresh signal.
    syncedOnce_ = true;
  }
  // No wait lies between the check of syncRunning_ and this line, so two calls cannot both get
  // past it.
  syncRunning_ = true;
  const auto running = std::make_shared<SettleSignal>();
  running_ = running;
  const quint64 generation = session_.generation();
  // The overlay covers the pages only when no stored profile has a URL; otherwise the sync works
  // in the background.
  if (view_.isShown()) view_.setShowOverlay(!hasUrlProfile());
  std::exception_ptr failure;
  try {
    co_await runSync(force, generation);
  } catch (const RunAbandoned&) {
    // A late answer: nothing of it is kept.
  } catch (...) {
    failure = std::current_exception();
  }
  if (self) {
    if (failure) {
      appLog(QStringLiteral("[订阅更新] 检查订阅状态失败: ") + failureTextForm(failure),
             LogLevel::error);
      // A failure that belongs to an earlier session must not change the status shown for the
      // present one.
      if (session_.isCurrent(generation) && view_.isShown()) markCheckError();
    }
    // Has to come before settle(), since the waiting calls test this flag when they wake.
    syncRunning_ = false;
    if (view_.isShown()) view_.setShowOverlay(false);
  }
  // Uses the local pointer and stands outside the check of self, so waiting calls are released
  // even when the object is gone.
  running->settle();
}

QCoro::Task<> SubscriptionSync::runSync(bool force, quint64 generation) {
  const QPointer<SubscriptionSync> self(this);
  // A local reference to the store stays usable in keepGoing when this object no longer exists;
  // reading session_ then would not.
  SessionStore& session = session_;
  PanelApiClient& client = session_.client();
  const std::optional<QString> token = co_await client.authToken();
  keepGoing(self, session, generation);
  // Being signed out is a normal end, not a failure, so the login message is not replaced by the
  // check error.
  if (!token) {
    if (view_.isShown()) {
      setPlanStatus({false, appMessages().pleaseLogin()});
      view_.redraw();
    }
    co_return;
  }

  std::optional<SubscribeInfo> info;
  std::exception_ptr failure;
  for (int attempt = 1; attempt <= kFetchAttempts && !info; ++attempt) {
    if (attempt > 1 && view_.isShown()) {
      co_await QCoro::sleepFor(timing_.fetchRetryWait);
      keepGoing(self, session, generation);
    }
    try {
      const SubscribeResponse response = co_await client.fetchSubscribe();
      info = response.data;
    } catch (...) {
      failure = std::current_exception();
    }
    // Kept outside the try block: its catch would swallow the exception that abandons the run, and
    // the loop would go on fetching.
    keepGoing(self, session, generation);
    if (!info)
      appLog(QStringLiteral("[订阅更新] fetchSubscribeInfo 第 %1/%2 次失败: ")
                     .arg(attempt)
                     .arg(kFetchAttempts) +
                 failureTextForm(failure),
             LogLevel::warning);
  }
  if (!info) {
    // With the panel out of reach, a profile stored earlier is still applied, so the user can
    // connect without a fresh answer.
    if (hasUrlProfile() && view_.isShown()) {
      appLog(QStringLiteral("[订阅更新] API 不可达，使用本地配置继续"), LogLevel::warning);
      co_await view_.coreStarted();
      keepGoing(self, session, generation);
      co_await apply(true, true);
      keepGoing(self, session, generation);
      view_.scheduleAutoDelayTest();
      view_.redraw();
    } else if (view_.isShown()) {
      markCheckError();
    }
    // Thrown even after the local profile was applied, so that syncSubscription logs the failure;
    // markCheckError then leaves a valid plan status as it is.
    std::rethrow_exception(failure);
  }

  if (!view_.isShown()) co_return;
  // Published before the wait for the core, so the plan status is up to date even while the core
  // is still starting.
  const bool usable = checkSubscriptionPlan(*info);
  // A false result can also come from a hidden view. That case has to leave here, before it is
  // taken for an unusable plan and the profile is deleted.
  if (!view_.isShown()) co_return;
  // What follows stores and applies the profile, which needs the core.
  co_await view_.coreStarted();
  keepGoing(self, session, generation);
  if (!view_.isShown()) co_return;
  // Remembers whether a profile with a URL existed before any download; the last fallback below
  // relies on it too.
  const bool urlProfile = hasUrlProfile();
  if (!usable) {
    if (urlProfile) {
      co_await deleteSubscriptionProfile();
      keepGoing(self, session, generation);
    }
    view_.redraw();
    co_return;
  }
  const QString url = info->subscribeUrl.value_or(QString());
  // A usable plan without a URL offers nothing to download, so what is stored is applied and kept.
  if (url.isEmpty()) {
    if (urlProfile) {
      co_await apply(false, true);
      keepGoing(self, session, generation);
    }
    view_.redraw();
    co_return;
  }

  const Profile profile = subscriptionProfileIn(session_.container().read(profilesProvider));
  // A URL here means the subscription profile was stored before and is updated; without one it is
  // created further down.
  if (!profile.url.isEmpty()) {
    if (isDownloadDue(profile, force)) {
      const Outcome updated = co_await outcomeOf(updateSubscriptionProfile(profile, url));
      failure = updated.failure;
      keepGoing(self, session, generation);
      // updateSubscriptionProfile has already applied the new profile, so success returns here. A
      // failed download and one that is not due both go on to apply the stored copy: an unforced
      // sync five hours after the last update only applies.
      if (!failure) {
        view_.scheduleAutoDelayTest();
        co_return;
      }
      appLog(QStringLiteral("[订阅更新] 更新订阅配置失败: ") + failureTextForm(failure) +
                 QStringLiteral("，使用现有配置"),
             LogLevel::error);
    }
    co_await apply(true, true);
    keepGoing(self, session, generation);
    view_.scheduleAutoDelayTest();
    co_return;
  }

  const Outcome created = co_await outcomeOf(createSubscriptionProfile(url));
  failure = created.failure;
  keepGoing(self, session, generation);
  if (!failure) {
    view_.scheduleAutoDelayTest();
    co_return;
  }
  appLog(QStringLiteral("[订阅更新] 订阅配置加载失败: ") + failureTextForm(failure),
         LogLevel::error);
  // Without another profile that has a URL there is nothing to fall back to.
  if (!urlProfile) co_return;
  // Wrapped so that a failure here is only logged and does not reach syncSubscription as a failed
  // check.
  const Outcome appliedDefault = co_await outcomeOf(apply(false, true));
  failure = appliedDefault.failure;
  keepGoing(self, session, generation);
  if (failure)
    appLog(QStringLiteral("[订阅更新] 应用默认配置失败: ") + failureTextForm(failure),
           LogLevel::error);
}

bool SubscriptionSync::checkSubscriptionPlan(const SubscribeInfo& info) {
  if (!view_.isShown()) return false;
  ProviderContainer& container = session_.container();
  try {
    // The subscription is stored before its validity is worked out, and the result is read back
    // from planStatusProvider, the same value the rest of the app sees.
    container.notifier(subscribeInfoProvider).setState(info);
  } catch (const std::exception&) {
    return false;
  }
  applyPlanValidity(container, info);
  return container.read(planStatusProvider).valid;
}

bool SubscriptionSync::hasUrlProfile() {
  try {
    const QList<Profile> profiles = session_.container().read(profilesProvider);
    return std::any_of(profiles.cbegin(), profiles.cend(),
                       [](const Profile& profile) { return !profile.url.isEmpty(); });
  } catch (const std::exception&) {
    return false;
  }
}

QCoro::Task<> SubscriptionSync::createSubscriptionProfile(QString url) {
  const QPointer<SubscriptionSync> self(this);
  SessionStore& session = session_;
  const quint64 generation = session.generation();
  Profile profile = placeholderSubscriptionProfile();
  profile.url = url;
  // Selection and storage change only after the download succeeded, so a failure leaves both as
  // they were.
  const Profile downloaded = co_await downloads_.updateFromSubscriptionUrl(profile, url);
  keepGoing(self, session, generation);
  ProviderContainer& container = session_.container();
  container.notifier(currentProfileIdProvider).setState(subscriptionProfileId);
  actions_.saveProfileAndSelectIfNone(downloaded);
  // The selection is read back after saving, and the profile is applied only if it is still the
  // current one.
  if (container.read(currentProfileIdProvider) == subscriptionProfileId) co_await apply(true, true);
}

QCoro::Task<> SubscriptionSync::updateSubscriptionProfile(Profile profile, QString url) {
  const QPointer<SubscriptionSync> self(this);
  SessionStore& session = session_;
  const quint64 generation = session.generation();
  // As in creation, nothing is selected or saved until the download is there; a throw leaves the
  // old copy for runSync to apply.
  const Profile downloaded = co_await downloads_.updateFromSubscriptionUrl(profile, url);
  keepGoing(self, session, generation);
  session_.container().notifier(currentProfileIdProvider).setState(subscriptionProfileId);
  actions_.saveProfileAndSelectIfNone(downloaded);
  co_await apply(true, true);
}

QCoro::Task<> SubscriptionSync::deleteSubscriptionProfile() {
  // Makes a repeated call harmless when the profile is already gone.
  if (!findProfileById(session_.container().read(profilesProvider), subscriptionProfileId))
    co_return;
  try {
    co_await actions_.deleteProfile(subscriptionProfileId);
  } catch (...) {
    // Only logged, so runSync still redraws the view with the new plan status.
    appLog(QStringLiteral("删除订阅配置文件失败: %1, 错误: ").arg(subscriptionProfileId) +
           failureTextForm(std::current_exception()));
  }
}

QCoro::Task<> SubscriptionSync::apply(bool force, bool silence) {
  ApplyRequest request;
  request.force = force;
  request.silence = silence;
  co_await actions_.applyProfile(request);
}

void SubscriptionSync::setPlanStatus(PlanStatus status) {
  session_.container().notifier(planStatusProvider).setState(std::move(status));
}

void SubscriptionSync::markCheckError() {
  PlanStatus status = session_.container().read(planStatusProvider);
  // A plan already known as valid keeps its status when a check fails; otherwise only the message
  // changes.
  if (status.valid) return;
  status.message = appMessages().checkError();
  setPlanStatus(status);
}
