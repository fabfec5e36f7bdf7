/*
 * Fetches the account's user and subscription through the panel session and turns the outcome into
 * the loading, shown and error values, with changed() emitted after each step. A finished load
 * stores both results in the session's providers, and the subscription listener set up in the
 * constructor then calls show(). Providers, cache and requests all belong to the session, so its
 * generation number is compared after each await to drop answers meant for an earlier session.
 */
#include "pages/proxy/dashboard_subscription_card_state.h"

#include <QPointer>
#include <QTimer>

#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"

DashboardSubscriptionCardState::DashboardSubscriptionCardState(SessionStore& session,
                                                               SignOut signOut, QObject* parent)
    : QObject(parent), session_(session), signOut_(std::move(signOut)) {
  ProviderContainer& container = session_.container();
  subscriptions_.push_back(
      container.listen(accountRefreshSignalProvider, [this](bool, bool) { auto run = load(); }));
  subscriptions_.push_back(container.listen(
      subscribeInfoProvider,
      [this](const std::optional<SubscribeInfo>&, const std::optional<SubscribeInfo>& next) {
        // An emptied provider is ignored, so the last subscription stays in shown_.
        if (next) show(next);
      }));
}

void DashboardSubscriptionCardState::init() {
  ProviderContainer& container = session_.container();
  const std::optional<SubscribeInfo> cached = container.read(subscribeInfoProvider);
  // A cached subscription without a cached user still leads to a load.
  if (!container.read(userInfoProvider) || !cached) {
    auto run = load();
    return;
  }
  show(cached);
}

QCoro::Task<> DashboardSubscriptionCardState::load(bool silent) {
  // The coroutine can outlive this object, so self is tested after each await before a member is
  // touched.
  const QPointer<DashboardSubscriptionCardState> self(this);
  SessionStore& session = session_;
  const quint64 generation = session.generation();
  if (!silent) {
    loading_ = true;
    error_.reset();
    emit changed();
  }
  std::exception_ptr failure;
  std::optional<SubscribeInfo> info;
  try {
    const UserInfoResponse user = co_await session.client().fetchUserInfo();
    if (!self || !session.isCurrent(generation)) co_return;
    const SubscribeResponse subscription = co_await session.client().fetchSubscribe();
    if (!self || !session.isCurrent(generation)) co_return;
    // Nothing is stored until both requests have succeeded, so a failing second request leaves
    // providers and cache as they were.
    session.container().notifier(userInfoProvider).setState(user.data);
    Json cachedUser;
    to_json(cachedUser, user.data);
    auto cacheUser =
        session.cacheJson(QString::fromLatin1(SessionStore::kCachedUserInfo), cachedUser);
    Json cachedSubscription;
    to_json(cachedSubscription, subscription.data);
    auto cacheSubscription = session.cacheJson(
        QString::fromLatin1(SessionStore::kCachedSubscribeInfo), cachedSubscription);
    info = subscription.data;
  } catch (...) {
    failure = std::current_exception();
  }
  // An exception jumps past the checks inside the try block, so they are repeated here.
  if (!self || !session.isCurrent(generation)) co_return;
  if (failure) {
    // Tested before silent, so an expired session signs out on silent loads too.
    if (isAuthExpiredError(failure)) {
      if (signOut_) signOut_();
      co_return;
    }
    if (silent) co_return;
    error_ = failureTextForm(failure);
    loading_ = false;
    emit changed();
    co_return;
  }
  // The provider's listener shows a changed subscription; an unchanged one is shown here.
  const bool unchanged = session.container().read(subscribeInfoProvider) == info;
  // The comparison above has to come first: after this call the provider would hold info in either
  // case.
  session.container().notifier(subscribeInfoProvider).setState(info);
  if (unchanged) show(info);
}

void DashboardSubscriptionCardState::show(const std::optional<SubscribeInfo>& info) {
  loading_ = false;
  error_.reset();
  shown_ = info;
  emit changed();
  schedulePlanStatePublish();
}

void DashboardSubscriptionCardState::schedulePlanStatePublish() {
  if (!shown_) return;
  // With this as context the timer call is dropped if the object goes first; shown_ is read when
  // it fires, so the latest subscription is published.
  QTimer::singleShot(0, this, [this] {
    if (shown_) applyPlanValidity(session_.container(), *shown_);
  });
}
