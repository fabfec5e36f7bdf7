/*
 * Loads the account page's data and keeps the state the page draws. start() takes what the
 * provider container has cached, or loads visibly when the user info or the subscription is
 * missing, and then listens for the refresh signal. load() fetches both, writes them to the
 * providers and passes them to state_ through apply(), which emits changed(). The model may be
 * destroyed during a fetch, so load() tests its QPointer after each one before touching a member.
 */
#include "pages/account/account_page_model.h"

#include <QPointer>
#include <QTimer>

#include "l10n/message_catalogue.h"
#include "panel/account_badges.h"
#include "panel/account_providers.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "state/provider_container.h"

// container_ is read from services_, since the parameter has been moved from by then; services_
// must stay declared before it.
AccountPageModel::AccountPageModel(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)), container_(services_.session.container()) {}

void AccountPageModel::start() {
  init();
  // With cached data the badges are requested here, without waiting for the silent load; otherwise
  // load() requests them once it has succeeded.
  if (container_.read(userInfoProvider) && container_.read(subscribeInfoProvider)) refreshBadges();
  container_.listen(accountRefreshSignalProvider, this, [this](bool, bool) { load(false, true); });
}

QCoro::Task<> AccountPageModel::init() {
  const auto userInfo = container_.read(userInfoProvider);
  const auto subscribeInfo = container_.read(subscribeInfoProvider);
  if (!userInfo || !subscribeInfo) {
    co_await load(false, false);
    co_return;
  }
  apply(
      [userInfo, subscribeInfo](AccountPageState& state) {
        state.userInfo = userInfo;
        state.subscribeInfo = subscribeInfo;
        state.isLoading = false;
        state.errorMessage.reset();
      },
      true);
  QTimer::singleShot(0, this, [this] { checkPlanValidity(); });
  load(true, false);
}

QCoro::Task<> AccountPageModel::load(bool silent, bool immediate) {
  QPointer<AccountPageModel> self(this);
  if (!silent) {
    apply(
        [](AccountPageState& state) {
          state.isLoading = true;
          state.errorMessage.reset();
        },
        immediate);
  }
  PanelApiClient& client = services_.session.client();
  std::exception_ptr failure;
  UserInfo userInfo;
  SubscribeInfo subscribeInfo;
  try {
    userInfo = (co_await client.fetchUserInfo()).data;
    if (!self) co_return;
    subscribeInfo = (co_await client.fetchSubscribe()).data;
  } catch (...) {
    // C++ forbids co_await in a catch handler and an expired session has to await the sign-out, so
    // the exception is kept and handled below.
    failure = std::current_exception();
  }
  if (!self) co_return;
  if (failure) {
    if (isAuthExpiredError(failure)) {
      co_await signOutNow();
      co_return;
    }
    // A failed silent refresh leaves the page as it was. A failed visible load sets the message
    // only while no userInfo is held, so data already shown stays.
    if (silent) co_return;
    const QString text = friendlyNetworkError(panelErrorText(failure, QString()));
    apply(
        [text](AccountPageState& state) {
          if (!state.userInfo) state.errorMessage = text;
          state.isLoading = false;
        },
        true);
    co_return;
  }
  // Reached only when both fetches have succeeded, so a failure of the second never leaves new
  // user info beside an old subscription.
  container_.notifier(userInfoProvider).setState(userInfo);
  container_.notifier(subscribeInfoProvider).setState(subscribeInfo);
  fetchBadges(ticketsEnabled());
  apply(
      [userInfo, subscribeInfo, silent](AccountPageState& state) {
        state.userInfo = userInfo;
        state.subscribeInfo = subscribeInfo;
        if (!silent) state.isLoading = false;
      },
      immediate);
  if (immediate) {
    checkPlanValidity();
  } else {
    // Queued behind the deferred change above; run at once, the check would still read the old
    // subscribeInfo.
    QTimer::singleShot(0, this, [this] { checkPlanValidity(); });
  }
}

void AccountPageModel::toggleEmailVisible() {
  state_.showFullEmail = !state_.showFullEmail;
  emit changed();
}

QCoro::Task<> AccountPageModel::signOutNow() { co_await services_.signIn.signOut(); }

QCoro::Task<> AccountPageModel::signOutAndClearSubscription() {
  co_await services_.signIn.signOutAndClearSubscription(services_.deleteProfile);
}

void AccountPageModel::refreshBadges() { fetchBadges(ticketsEnabled()); }

QCoro::Task<> AccountPageModel::fetchBadges(bool ticketsEnabled) {
  // The badges may be destroyed during the wait, hence the QPointer. ticketsEnabled comes in by
  // value, so the model is not touched afterwards.
  QPointer<AccountBadges> badges(&services_.badges);
  const auto stat = co_await services_.session.client().fetchStat();
  if (stat && badges) badges->applyAccountStat(*stat, ticketsEnabled);
}

bool AccountPageModel::ticketsEnabled() const {
  const auto& config = services_.session.client().resolver().currentRemoteConfig();
  return config && config->onlineTicket != 0;
}

void AccountPageModel::apply(std::function<void(AccountPageState&)> change, bool immediate) {
  auto run = [this, change = std::move(change)] {
    change(state_);
    emit changed();
  };
  if (immediate) {
    run();
  } else {
    // The model is the timer's context, so a change still waiting when the model is destroyed is
    // dropped.
    QTimer::singleShot(0, this, run);
  }
}

void AccountPageModel::checkPlanValidity() {
  if (state_.subscribeInfo) applyPlanValidity(container_, *state_.subscribeInfo);
}

QString friendlyNetworkError(QString text) {
  text.remove(QStringLiteral("Exception: "));
  if (text.contains(QStringLiteral("TimeoutException")))
    return appMessages().networkConnectionTimeout();
  if (text.contains(QStringLiteral("SocketException")))
    return appMessages().networkConnectionFailed();
  return text;
}
