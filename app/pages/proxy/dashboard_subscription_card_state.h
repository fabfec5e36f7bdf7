#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "panel/subscribe_info.h"
#include "state/subscription.h"

class SessionStore;

// The subscription card's loading, content and error states over the panel session. Every shown
// subscription publishes the plan status (planStatusProvider) after the current event-loop turn.
class DashboardSubscriptionCardState : public QObject {
  Q_OBJECT

 public:
  // Called when a load finds the session expired.
  using SignOut = std::function<void()>;

  DashboardSubscriptionCardState(SessionStore& session, SignOut signOut, QObject* parent = nullptr);

  bool loading() const { return loading_; }
  const std::optional<SubscribeInfo>& shown() const { return shown_; }
  const std::optional<QString>& error() const { return error_; }

  // The card's first showing: the cached pair at once, else a load.
  void init();
  // Without silent the loading state shows first and a failure shows the error state.
  QCoro::Task<> load(bool silent = false);

 signals:
  void changed();

 private:
  void show(const std::optional<SubscribeInfo>& info);
  void schedulePlanStatePublish();

  SessionStore& session_;
  SignOut signOut_;
  bool loading_ = true;
  std::optional<SubscribeInfo> shown_;
  std::optional<QString> error_;
  std::vector<Subscription> subscriptions_;
};
