/*
 * Runs one refresh as a chain of coroutines: fetch the subscription info, pick the candidate URLs,
 * download the profile from the first that answers, save and reapply it, then report. When the
 * fetch fails, a stored profile is updated through the injected callback instead. The refresh
 * object and the session can change during each wait, so the run takes a weak pointer and the
 * session generation at the start and checks them after its awaits; an abandoned run ends silently
 * through RunAbandoned.
 */
#include "pages/proxy/node_subscription_refresh.h"

#include <QCoroTimer>

#include "base/app_logger.h"
#include "core/private/session_guard.h"
#include "core/subscription_downloads.h"
#include "core/text_error.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "pages/proxy/node_subscription_card.h"
#include "panel/panel_api_client.h"
#include "profiles/subscription_profile.h"

namespace {

// The first of the URLs whose download succeeds; abandoned once the refresh is gone.
QCoro::Task<std::optional<Profile>> firstDownload(QPointer<NodeSubscriptionRefresh> owner,
                                                  std::shared_ptr<SubscriptionDownloads> downloads,
                                                  Profile profile, QStringList urls) {
  for (const QString& url : urls) {
    // An empty result moves on to the next URL, while an exception leaves the loop and ends the
    // attempt.
    std::optional<Profile> result = co_await downloads->tryDownloadWithUrl(profile, url);
    // Checked before the result is looked at, so even a successful download is dropped once the
    // owner is gone.
    if (!owner) throw RunAbandoned{};
    if (result) co_return result;
  }
  co_return std::nullopt;
}

}  // namespace

NodeSubscriptionRefresh::NodeSubscriptionRefresh(SessionStore& session,
                                                 std::shared_ptr<SubscriptionDownloads> downloads,
                                                 ProfileActions actions,
                                                 UpdateProfile updateProfile,
                                                 SubscriptionTiming timing, QObject* parent)
    : QObject(parent),
      session_(session),
      downloads_(std::move(downloads)),
      actions_(std::move(actions)),
      updateProfile_(std::move(updateProfile)),
      timing_(timing) {}

QCoro::Task<> NodeSubscriptionRefresh::refreshNodeSubscription(NodeSubscriptionCard& card) {
  if (!card.isShown()) co_return;
  // Taken before the first await, together with the session reference and generation: afterwards
  // this object may be gone, and the members could no longer be read to find that out.
  const QPointer<NodeSubscriptionRefresh> self(this);
  SessionStore& session = session_;
  const quint64 generation = session.generation();
  const auto show = [&card](QString text, CardStatusKind kind) {
    if (card.isShown()) card.setStatus({std::move(text), kind});
  };
  show(appMessages().updateNodeSubscription(), CardStatusKind::running);
  try {
    std::optional<SubscribeInfo> info;
    // A handler cannot contain co_await, so each failure is stored here and dealt with after its
    // catch block has ended.
    std::exception_ptr fetchFailure;
    try {
      const SubscribeResponse response = co_await session.client().fetchSubscribe();
      info = response.data;
    } catch (...) {
      fetchFailure = std::current_exception();
    }
    keepGoing(self, session, generation);
    // Read after the fetch, so the choice between import and update rests on the profiles as they
    // are now. An empty URL means that there is no subscription profile to update yet.
    const Profile stored = subscriptionProfileIn(session.container().read(profilesProvider));

    if (fetchFailure) {
      if (stored.url.isEmpty()) {
        show(QStringLiteral("获取节点信息失败: ") + failureTextForm(fetchFailure),
             CardStatusKind::error);
        co_return;
      }
      appLog(QStringLiteral("获取订阅信息失败，尝试使用本地配置更新: ") + stored.url);
      std::exception_ptr localFailure;
      try {
        const Profile updated = co_await updateProfile_(stored);
        keepGoing(self, session, generation);
        co_await finish(updated, card);
      } catch (...) {
        localFailure = std::current_exception();
      }
      // The catch above also takes a RunAbandoned thrown inside its try. Repeating the check lets
      // an abandoned run leave here, before it is reported as a failed local update. On success
      // the text below replaces the one that finish has just set.
      keepGoing(self, session, generation);
      if (localFailure)
        show(QStringLiteral("获取节点信息失败: ") + failureTextForm(fetchFailure) +
                 QStringLiteral("，本地配置更新也失败: ") + failureTextForm(localFailure),
             CardStatusKind::error);
      else
        show(QStringLiteral("使用本地配置更新成功（网络请求失败）"), CardStatusKind::success);
      co_return;
    }

    const QString subscriptionUrl = info->subscribeUrl.value_or(QString());
    if (subscriptionUrl.isEmpty()) {
      show(appMessages().noFoundSubscription(), CardStatusKind::error);
      co_return;
    }
    const bool importing = stored.url.isEmpty();
    std::exception_ptr failure;
    try {
      Profile result;
      if (importing)
        result = co_await importFrom(subscriptionUrl);
      else
        result = co_await updateFrom(stored, subscriptionUrl);
      keepGoing(self, session, generation);
      // An imported profile is stored first; finish then makes it current and reapplies it, as it
      // does for an update.
      if (importing) actions_.saveProfileAndSelectIfNone(result);
      co_await finish(result, card);
    } catch (...) {
      failure = std::current_exception();
    }
    // Same repeat as in the fallback: the catch above may hold a RunAbandoned, which must not be
    // shown as a download error.
    keepGoing(self, session, generation);
    if (failure)
      show((importing ? QStringLiteral("导入配置失败: ") : QStringLiteral("更新配置失败: ")) +
               failureTextForm(failure),
           CardStatusKind::error);
  } catch (const RunAbandoned&) {
    // A late answer: nothing of it is kept.
  } catch (...) {
    // Reached by failures outside the inner tries, such as one from reading the stored profiles.
    if (self) show(appMessages().updateNodeSubscriptionError(), CardStatusKind::error);
  }
}

QCoro::Task<Profile> NodeSubscriptionRefresh::updateFrom(Profile profile, QString subscriptionUrl) {
  const QString replaced = downloads_->replaceUrlHost(subscriptionUrl);
  QStringList urls{subscriptionUrl};
  if (!replaced.isEmpty() && replaced != subscriptionUrl) urls << replaced;
  const QString own = profile.url;
  const QString ownReplaced = downloads_->replaceUrlHost(own);
  // The profile's own URL comes last, and not when it leads to the same place. If it differs from
  // the subscription URL in the host alone, both get the same replacement, so the list stays at
  // the subscription URL and that replacement.
  if (own != subscriptionUrl && ownReplaced != subscriptionUrl && ownReplaced != replaced)
    urls << own;
  const std::optional<Profile> result = co_await firstDownload(this, downloads_, profile, urls);
  if (!result) throw TextError(appMessages().cannotGetConfigError());
  co_return *result;
}

QCoro::Task<Profile> NodeSubscriptionRefresh::importFrom(QString subscriptionUrl) {
  Profile profile = placeholderSubscriptionProfile();
  profile.url = subscriptionUrl;
  const QString replaced = downloads_->replaceUrlHost(subscriptionUrl);
  QStringList urls{subscriptionUrl};
  if (!replaced.isEmpty() && replaced != subscriptionUrl) urls << replaced;
  const std::optional<Profile> result = co_await firstDownload(this, downloads_, profile, urls);
  if (!result) throw TextError(appMessages().cannotGetConfig());
  co_return *result;
}

// The parameter is a copy because the coroutine outlives the caller's expression. The subscription
// profile becomes the current one before the save that reapplies it.
QCoro::Task<> NodeSubscriptionRefresh::finish(Profile profile, NodeSubscriptionCard& card) {
  const QPointer<NodeSubscriptionRefresh> self(this);
  session_.container().notifier(currentProfileIdProvider).setState(subscriptionProfileId);
  actions_.saveProfileAndReapply(profile);
  // The card keeps its running status during this wait. Both the refresh and the card's opening
  // may have ended by the time it is over, hence the two tests below.
  co_await QCoro::sleepFor(timing_.cardSettleWait);
  if (self && card.isShown())
    card.setStatus({appMessages().updateNodeSubscriptionSuccess(), CardStatusKind::success});
}
