#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "panel/subscribe_info.h"
#include "panel/user_info.h"

class AccountBadges;
class ProviderContainer;
class SessionStore;
class SignIn;

// What the account page shows.
struct AccountPageState {
  std::optional<UserInfo> userInfo;
  std::optional<SubscribeInfo> subscribeInfo;
  bool isLoading = true;
  std::optional<QString> errorMessage;
  bool showFullEmail = true;
};

// The account page's loads: the cache at once with a silent refresh, visible reloads, the
// badge statistics and the two ways out of the session. Changes arrive through changed().
class AccountPageModel : public QObject {
  Q_OBJECT

 public:
  struct Services {
    SessionStore& session;
    SignIn& signIn;
    AccountBadges& badges;
    // Deletes the subscription profile on the confirmed logout.
    std::function<QCoro::Task<>(qint64 id)> deleteProfile;
  };

  AccountPageModel(Services services, QObject* parent = nullptr);

  const AccountPageState& state() const { return state_; }

  // The page's first steps: the cached data or a load, the badges, and reloads on every flip
  // of the account refresh signal.
  void start();
  QCoro::Task<> load(bool silent, bool immediate);
  void toggleEmailVisible();
  QCoro::Task<> signOutNow();
  QCoro::Task<> signOutAndClearSubscription();

 signals:
  void changed();

 private:
  QCoro::Task<> init();
  void refreshBadges();
  QCoro::Task<> fetchBadges(bool ticketsEnabled);
  bool ticketsEnabled() const;
  void apply(std::function<void(AccountPageState&)> change, bool immediate);
  void checkPlanValidity();

  Services services_;
  ProviderContainer& container_;
  AccountPageState state_;
};

// The failure text as the account page shows it.
QString friendlyNetworkError(QString text);
