/*
 * Refreshes the account's shared state from the panel and removes copied subscription profiles.
 * Both cached refreshes run through refreshCached, which publishes an answer and then stores it.
 * The background refresh starts those two together with the currency symbol, then fetches the
 * statistics for the badges. Since a sign-out can happen during a wait, results are applied only
 * after the session's existence and generation are checked.
 */
#include "panel/account_data.h"

#include <QUrl>

#include "base/app_logger.h"
#include "model/proxy_providers.h"
#include "panel/account_badges.h"
#include "panel/account_providers.h"
#include "panel/panel_api_client.h"
#include "panel/session_store.h"
#include "panel/sign_in.h"
#include "profiles/subscription_profile.h"

AccountData::AccountData(SessionStore& session, SignIn& signIn)
    : session_(session), signIn_(signIn) {}

namespace {

// Fetches, publishes and caches one account record unless the session ended meanwhile.
template <typename Response, typename Provider>
QCoro::Task<> refreshCached(SessionStore& session, QCoro::Task<Response> fetch,
                            const Provider& provider, const char* cacheKey) {
  // Both are taken before the first wait, as they describe the session the request belongs to.
  const quint64 generation = session.generation();
  const auto alive = session.watch();
  try {
    const Response response = co_await std::move(fetch);
    // The order matters: isCurrent may be called only on a session that still exists. The
    // generation test then drops an answer that belongs to an earlier sign-in.
    if (isGone(alive) || !session.isCurrent(generation)) co_return;
    // Published before the cache write, so pages need not wait for storage.
    session.container().notifier(provider).setState(response.data);
    Json cached;
    to_json(cached, response.data);
    co_await session.cacheJson(QString::fromLatin1(cacheKey), cached);
  } catch (const std::exception&) {
    // The old values stay.
  }
}

}  // namespace

QCoro::Task<> AccountData::refreshSubscribeInfo() {
  return refreshCached(session_, session_.client().fetchSubscribe(), subscribeInfoProvider,
                       SessionStore::kCachedSubscribeInfo);
}

QCoro::Task<> AccountData::refreshUserInfoCache() {
  return refreshCached(session_, session_.client().fetchUserInfo(), userInfoProvider,
                       SessionStore::kCachedUserInfo);
}

QCoro::Task<> AccountData::refreshAccountInBackground() {
  // Only locals after the first wait: the session may go, and this object before it.
  SessionStore& session = session_;
  PanelApiClient& client = session.client();
  const auto alive = session.watch();
  const std::optional<QString>& base = client.currentApiBaseUrl();
  if (!(co_await client.authToken()) || isGone(alive) || !base || base->isEmpty()) co_return;
  const quint64 generation = session.generation();
  // QCoro tasks start when they are created, so the three requests overlap; the waits below only
  // collect them.
  QCoro::Task<> user = refreshUserInfoCache();
  QCoro::Task<> subscription = refreshSubscribeInfo();
  QCoro::Task<> currency = signIn_.refreshCurrencySymbol();
  co_await std::move(user);
  co_await std::move(subscription);
  co_await std::move(currency);
  if (isGone(alive)) co_return;
  const std::optional<QList<qint64>> stat = co_await client.fetchStat();
  if (stat && !isGone(alive) && session.isCurrent(generation))
    AccountBadges::instance().applyAccountStat(*stat, true);
}

// Under https, host "Panel.Example." with port 443 and path "/sub/" becomes "panel.example"
// without a port and path "/sub". Path and query keep their case. Text without a usable host is
// only trimmed and so compares literally.
QString normalizedSubscriptionUrl(const QString& url) {
  QUrl parsed(url.trimmed());
  if (!parsed.isValid() || parsed.host().isEmpty()) return url.trimmed();
  parsed.setScheme(parsed.scheme().toLower());
  QString host = parsed.host().toLower();
  while (host.endsWith(u'.')) host.chop(1);
  parsed.setHost(host);
  if ((parsed.scheme() == u"https" && parsed.port() == 443) ||
      (parsed.scheme() == u"http" && parsed.port() == 80))
    parsed.setPort(-1);
  QString path = parsed.path();
  while (path.endsWith(u'/')) path.chop(1);
  parsed.setPath(path);
  return parsed.toString(QUrl::FullyEncoded);
}

void AccountData::removeDuplicateSubscriptionProfiles(const ProfileDeleter& deleteProfile) {
  try {
    // A local copy of the list, so the loop is not disturbed when deleteProfile changes the stored
    // profiles.
    const QList<Profile> profiles = session_.container().read(profilesProvider);
    const Profile own = subscriptionProfileIn(profiles);
    // Without a subscription profile that has a URL there is nothing to compare with, and nothing
    // is deleted.
    if (own.id != subscriptionProfileId || own.url.isEmpty()) return;
    const QString ownUrl = normalizedSubscriptionUrl(own.url);
    for (const Profile& profile : profiles) {
      if (profile.id == subscriptionProfileId || profile.url.isEmpty()) continue;
      if (normalizedSubscriptionUrl(profile.url) != ownUrl) continue;
      appLog(QStringLiteral("清理重复的订阅配置: id=%1, url=%2").arg(profile.id).arg(profile.url));
      deleteProfile(profile.id);
    }
  } catch (const std::exception& error) {
    appLog(QStringLiteral("清理重复订阅配置失败: ") + QString::fromUtf8(error.what()));
  }
}
