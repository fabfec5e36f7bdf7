#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

class SessionStore;
class SignIn;

// Loads of the account data outside the panel pages: the cached refreshes, the one background
// refresh after start and the start-up clean-up of subscription copies. An answer to a request
// started before a sign-out is dropped.
class AccountData {
 public:
  using ProfileDeleter = std::function<void(qint64 id)>;

  AccountData(SessionStore& session, SignIn& signIn);

  // Fetch, publish and cache; a failed fetch changes nothing and reports nothing.
  QCoro::Task<> refreshSubscribeInfo();
  QCoro::Task<> refreshUserInfoCache();
  // Only while signed in with a known API host; never signs out, shows nothing.
  QCoro::Task<> refreshAccountInBackground();

  // Deletes the profiles that copy the account's own subscription (the same subscription URL
  // once hosts are normalised), keeping the subscription profile itself.
  void removeDuplicateSubscriptionProfiles(const ProfileDeleter& deleteProfile);

 private:
  SessionStore& session_;
  SignIn& signIn_;
};

// The subscription URL with scheme and host in lower case, default port and trailing dots and
// slashes dropped, so that copies of one subscription compare equal.
QString normalizedSubscriptionUrl(const QString& url);
