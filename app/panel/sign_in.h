#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

#include "base/json.h"
#include "base/life_token.h"

class SessionStore;
class SettleSignal;

// The password as every operation that sends one uses it: surrounding white space removed and
// at least 6 characters; fails with PanelError (the text to show) otherwise.
QString checkedPassword(const QString& password);

// How the automatic login at the login screen ended.
enum class AutoLoginOutcome {
  notChosen,    // no automatic login chosen, no token or no API host: the form stays
  signedIn,     // the token still works: enter the app
  expired,      // the panel refused the token: signed out, the remembered account forgotten
  unreachable,  // the check failed otherwise: nothing forgotten, the form stays
};

// Opens and closes the panel account session on top of the session store, which must outlive
// it. An operation that resumes after this object is gone ends without touching it.
class SignIn {
 public:
  // `currencyRefreshLimit` bounds the wait for the panel's currency symbol.
  explicit SignIn(SessionStore& session,
                  std::chrono::milliseconds currencyRefreshLimit = std::chrono::seconds(5));
  ~SignIn();

  // How a sign-out shows the login screen (the app root's, while it exists); none: nothing shown.
  void setLoginScreen(std::function<void()> show);

  // Sends the sign-in request and stores the token; yields the answer's "data" object or fails
  // with PanelError.
  QCoro::Task<Json> login(QString email, QString password);
  // Remembers the account as the login form's two boxes chose (neither counts as "remember").
  // Yields why the sign-in will not be there at the next start (its token, or the password
  // automatic login needs, could not be stored); none when it will.
  QCoro::Task<std::optional<QString>> saveRememberedAccount(QString email, QString password,
                                                            bool autoLogin);
  QCoro::Task<AutoLoginOutcome> tryAutoLogin();

  // Operations that set a password; the password is checked like a sign-in's.
  QCoro::Task<Json> registerAccount(QString email, QString password, QString inviteCode,
                                    std::optional<QString> emailCode);
  QCoro::Task<> resetPassword(QString email, QString password, QString emailCode);
  QCoro::Task<bool> changePassword(QString oldPassword, QString newPassword);

  // Fetches the panel's currency symbol at most every 10 minutes unless forced, waiting for it at
  // most the refresh limit; callers that meet share one fetch.
  QCoro::Task<> refreshCurrencySymbol(bool force = false);

  // Ends the session, then shows the login screen; yields the keys that could not be cleared.
  QCoro::Task<QStringList> signOut();
  // The account page's confirmed logout: deletes the subscription profile, ends the session,
  // resets the badges, forgets that an interactive sign-in happened and shows the login screen.
  // Yields the keys that could not be cleared.
  QCoro::Task<QStringList> signOutAndClearSubscription(
      std::function<QCoro::Task<>(qint64 id)> deleteProfile);

 private:
  QCoro::Task<> fetchCurrencySymbol();

  void showLoginScreen() const;

  SessionStore& session_;
  const std::chrono::milliseconds currencyRefreshLimit_;
  std::function<void()> showLoginScreen_;
  std::shared_ptr<SettleSignal> pendingCurrencyRefresh_;
  LifeToken life_;
};
