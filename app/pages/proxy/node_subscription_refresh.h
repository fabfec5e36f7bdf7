#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

#include "core/profile_actions.h"
#include "core/subscription_timing.h"
#include "model/profile.h"

class NodeSubscriptionCard;
class SessionStore;
class SubscriptionDownloads;

// The update button of the dashboard's subscription card: fetches the subscription once and
// downloads the subscription profile from the subscription URL, its replacement on the panel's
// current host or the profile's own URL, reporting on the status line of the card it was started
// from (which must outlive the run). A download under way keeps the downloads it runs on; the
// run stops after it when the refresh is gone.
class NodeSubscriptionRefresh : public QObject {
  Q_OBJECT

 public:
  using UpdateProfile = std::function<QCoro::Task<Profile>(Profile)>;

  NodeSubscriptionRefresh(SessionStore& session, std::shared_ptr<SubscriptionDownloads> downloads,
                          ProfileActions actions, UpdateProfile updateProfile,
                          SubscriptionTiming timing = {}, QObject* parent = nullptr);

  QCoro::Task<> refreshNodeSubscription(NodeSubscriptionCard& card);

 private:
  QCoro::Task<Profile> updateFrom(Profile profile, QString subscriptionUrl);
  QCoro::Task<Profile> importFrom(QString subscriptionUrl);
  QCoro::Task<> finish(Profile profile, NodeSubscriptionCard& card);

  SessionStore& session_;
  std::shared_ptr<SubscriptionDownloads> downloads_;
  ProfileActions actions_;
  UpdateProfile updateProfile_;
  SubscriptionTiming timing_;
};
