#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "core/profile_actions.h"
#include "core/subscription_timing.h"
#include "model/profile.h"
#include "state/subscription.h"
#include "panel/plan_status.h"
#include "panel/subscribe_info.h"

class SessionStore;
class SettleSignal;
class SubscriptionDownloads;
class SubscriptionSyncView;

// Keeps the subscription profile (id 999999) in step with the signed-in account's subscription:
// creates it on the first sync, downloads it again at most once a day unless forced, deletes it
// when the plan is not usable, and applies the profile. One sync runs at a time; answers that
// arrive after a sign-out, or after the view went away, change nothing.
class SubscriptionSync : public QObject {
  Q_OBJECT

 public:
  static constexpr int kFetchAttempts = 3;

  // Listens to the sign-in and account refresh signals for the life of the object.
  SubscriptionSync(SessionStore& session, SubscriptionSyncView& view,
                   SubscriptionDownloads& downloads, ProfileActions actions,
                   SubscriptionTiming timing = {}, QObject* parent = nullptr);
  ~SubscriptionSync() override;

  // A forced call during a run waits for it and then runs once more. An unforced call runs only
  // when none runs and no unforced run happened since the last account refresh signal.
  QCoro::Task<> syncSubscription(bool force = false);
  // Publishes the subscription and its plan status; whether the plan is usable.
  bool checkSubscriptionPlan(const SubscribeInfo& info);
  // Whether some stored profile has a URL.
  bool hasUrlProfile();
  QCoro::Task<> createSubscriptionProfile(QString url);
  QCoro::Task<> updateSubscriptionProfile(Profile profile, QString url);
  QCoro::Task<> deleteSubscriptionProfile();

  // The view's first frame: a forced sync unless a sign-in asked for one already.
  void afterFirstFrame();

  bool syncRunning() const { return syncRunning_; }
  bool syncedOnce() const { return syncedOnce_; }

 private:
  QCoro::Task<> runSync(bool force, quint64 generation);
  QCoro::Task<> apply(bool force, bool silence);
  void startSync(bool force);
  void setPlanStatus(PlanStatus status);
  void markCheckError();

  SessionStore& session_;
  SubscriptionSyncView& view_;
  SubscriptionDownloads& downloads_;
  ProfileActions actions_;
  SubscriptionTiming timing_;
  bool syncRunning_ = false;
  bool syncedOnce_ = false;
  bool loginSyncRequested_ = false;
  std::shared_ptr<SettleSignal> running_;
  Subscription loginSignal_;
  Subscription accountRefreshSignal_;
};
