/*
 * Runs a node subscription refresh from the card's status line down to the stored profile rows,
 * against a scripted panel. The fixture hands NodeSubscriptionRefresh an update function that
 * calls updateProfile() with the fixture's downloader and only records the requested apply in
 * debounced. RecordingCard keeps the statuses in order, so a test can compare the whole sequence.
 * Failing answers are scripted before the refresh starts; afterwards the tests look at statuses,
 * request counts, providers and rows. The last test calls updateProfile() directly.
 */
#include <gtest/gtest.h>

#include "core/profile_update.h"
#include "l10n/message_catalogue.h"
#include "model/page_providers.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "pages/proxy/node_subscription_card.h"
#include "pages/proxy/node_subscription_refresh.h"
#include "profiles/subscription_profile.h"
#include "subscription_sync_fixture.h"

namespace {

class RecordingCard : public NodeSubscriptionCard {
 public:
  bool isShown() const override { return true; }
  void setStatus(const CardStatus& status) override { statuses.append(status); }

  QList<CardStatus> statuses;
};

class NodeSubscriptionRefreshTest : public SubscriptionSyncTest {
 protected:
  NodeSubscriptionRefreshTest() {
    SubscriptionTiming timing;
    // Shortens the card's settling wait so that it adds next to nothing to a test.
    timing.cardSettleWait = 1ms;
    refresh = std::make_unique<NodeSubscriptionRefresh>(
        *session, downloads, actions,
        [this](Profile profile) {
          return updateProfile(
              container, profile, [this](Profile p) { return downloader->downloadProfile(p); },
              [this](bool force, bool silence) {
                debounced.append({force, silence});
              });
        },
        timing);
    signIn();
  }

  // Keeps the placeholder's id but carries the panel's current address, so a refresh finds a
  // stored url equal to the one the panel names.
  Profile ownProfile() const {
    Profile own = placeholderSubscriptionProfile();
    own.url = subscriptionUrl();
    own.label = QStringLiteral("mine");
    return own;
  }

  RecordingCard card;
  QList<std::pair<bool, bool>> debounced;
  std::unique_ptr<NodeSubscriptionRefresh> refresh;
};

TEST_F(NodeSubscriptionRefreshTest, ImportsTheSubscriptionProfileAndReappliesIt) {
  await(refresh->refreshNodeSubscription(card));

  EXPECT_EQ(card.statuses,
            (QList<CardStatus>{
                {appMessages().updateNodeSubscription(), CardStatusKind::running},
                {appMessages().updateNodeSubscriptionSuccess(), CardStatusKind::success}}));
  ASSERT_EQ(reapplied.size(), 1);
  EXPECT_EQ(reapplied[0].url, subscriptionUrl());
  EXPECT_EQ(container.read(currentProfileIdProvider), subscriptionProfileId);
  EXPECT_TRUE(rowsBecome([](const QList<Profile>& rows) {
    return rowWithId(rows, subscriptionProfileId).has_value();
  }));
}

TEST_F(NodeSubscriptionRefreshTest, SameUrlWithoutReplacementIsTriedOnceThenFails) {
  storeProfiles({ownProfile()});
  // The panel itself still answers and only the file is missing. As its address equals the stored
  // one there is no second address to try, so exactly one request is expected before the error
  // status.
  panel.script(Json::array({{{"path", "/subscription.yaml"}, {"status", 404}, {"body", "gone"}}}));

  await(refresh->refreshNodeSubscription(card));

  EXPECT_EQ(panel.requestsTo(QStringLiteral("/subscription.yaml")).size(), 1u);
  ASSERT_EQ(card.statuses.size(), 2);
  EXPECT_EQ(card.statuses[1],
            (CardStatus{QStringLiteral("更新配置失败: ") + appMessages().cannotGetConfigError(),
                        CardStatusKind::error}));
  EXPECT_TRUE(reapplied.isEmpty());
}

TEST_F(NodeSubscriptionRefreshTest, UnreachablePanelUpdatesFromTheStoredUrl) {
  storeProfiles({ownProfile()});
  container.notifier(currentProfileIdProvider).setState(subscriptionProfileId);
  const auto updating = isUpdatingProvider(profileUpdateKey(subscriptionProfileId));
  // Held to the end of the test, so the flag keeps a listener from the moment it is set until it
  // is read.
  const Subscription listening = container.listen(updating, [](bool, bool) {});
  // Raised by hand: the later check then proves that the update lowers the flag, not merely that
  // it was never set.
  container.notifier(updating).setState(true);
  // Only the account request fails. The subscription file can still be fetched from the stored
  // url, so the refresh ends in success with its own text.
  panel.script(Json::array(
      {{{"path", "/api/v1/user/getSubscribe"}, {"status", 500}, {"json", {{"message", "x"}}}}}));

  await(refresh->refreshNodeSubscription(card));

  EXPECT_EQ(card.statuses.last(),
            (CardStatus{QStringLiteral("使用本地配置更新成功（网络请求失败）"),
                        CardStatusKind::success}));
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/subscription.yaml")).size(), 1u);
  // One apply was requested, with force false and silence true.
  EXPECT_EQ(debounced, (QList<std::pair<bool, bool>>{{false, true}}));
  EXPECT_FALSE(container.read(isUpdatingProvider(profileUpdateKey(subscriptionProfileId))));
  EXPECT_EQ(reapplied.size(), 1);
}

TEST_F(NodeSubscriptionRefreshTest, FailedRedownloadClearsTheUpdateFlagAndKeepsTheProfile) {
  const Profile own = ownProfile();
  storeProfiles({own});
  const QList<Profile> stored = storedRows();
  const auto updating = isUpdatingProvider(profileUpdateKey(own.id));
  const Subscription listening = container.listen(updating, [](bool, bool) {});
  container.notifier(updating).setState(true);
  panel.script(Json::array({{{"path", "/subscription.yaml"}, {"status", 500}, {"body", "x"}}}));
  bool failed = false;
  // The error must reach the caller, and the flag must be lowered on that path as well.
  try {
    await(updateProfile(
        container, own, [this](Profile p) { return downloader->downloadProfile(p); },
        [](bool, bool) {}));
  } catch (const std::exception&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_FALSE(container.read(updating));
  // The provider is given time to settle on the old rows; the storage is then compared separately,
  // since the two could differ.
  EXPECT_TRUE(waitUntil([&] { return container.read(profilesProvider) == stored; }));
  EXPECT_EQ(storedRows(), stored);
}

}  // namespace
