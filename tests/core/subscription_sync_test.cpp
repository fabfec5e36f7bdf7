/*
 * Runs the subscription sync against a scripted panel: it fetches the subscription answer, judges
 * the plan, downloads the profile, stores it and requests an apply. Tests script the panel's
 * answers, run the sync and read the outcome from the providers, the table, the recorded apply
 * requests and the panel's request log. Signing in comes first, since without a token the sync
 * ends by asking for a login. The last tests take the URL rewriting and the download limit
 * separately.
 */
#include <gtest/gtest.h>

#include "core/subscription_sync.h"
#include "core/url_host_replacement.h"
#include "l10n/message_catalogue.h"
#include "model/proxy_providers.h"
#include "model/settings_providers.h"
#include "panel/account_providers.h"
#include "profiles/subscription_profile.h"
#include "subscription_sync_fixture.h"

namespace {

class SubscriptionSyncRun : public SubscriptionSyncTest {
 protected:
  SubscriptionSyncRun() {
    SubscriptionTiming timing;
    timing.downloadLimit = 2s;
    // Three attempts have two waits between them, so an unreachable panel adds about 0.3 s of
    // waiting here.
    timing.fetchRetryWait = 150ms;
    sync = std::make_unique<SubscriptionSync>(*session, view, *downloads, actions, timing);
  }

  const QString subscribePath = QStringLiteral("/api/v1/user/getSubscribe");
  const QString downloadPath = QStringLiteral("/subscription.yaml");
  std::unique_ptr<SubscriptionSync> sync;
};

TEST_F(SubscriptionSyncRun, FirstSyncCreatesTheSubscriptionProfileAndAppliesIt) {
  signIn();
  await(sync->syncSubscription(true));

  const QList<Profile> profiles = container.read(profilesProvider);
  ASSERT_EQ(profiles.size(), 1);
  EXPECT_EQ(profiles[0].id, subscriptionProfileId);
  EXPECT_EQ(profiles[0].url, subscriptionUrl());
  EXPECT_TRUE(profiles[0].autoUpdate);
  EXPECT_TRUE(profiles[0].lastUpdateDate.has_value());
  EXPECT_EQ(container.read(currentProfileIdProvider), subscriptionProfileId);
  ASSERT_EQ(applied.size(), 1);
  // Forced, so the new content is applied whatever was applied before, and silent, so no busy flag
  // is shown.
  EXPECT_TRUE(applied[0].force && applied[0].silence);
  EXPECT_EQ(view.delayTests, 1);
  EXPECT_EQ(view.overlay, (QList<bool>{true, false}));  // no URL profile yet: the overlay waits
  EXPECT_TRUE(container.read(planStatusProvider).valid);
  // The provider changes first and the table follows, so the row is polled for.
  EXPECT_TRUE(rowsBecome([](const QList<Profile>& rows) {
    const std::optional<Profile> row = rowWithId(rows, subscriptionProfileId);
    return row && row->lastUpdateDate;
  }));
  EXPECT_FALSE(sync->syncRunning());
}

TEST_F(SubscriptionSyncRun, UnforcedSyncDownloadsAgainOnlyAfterAWholeDay) {
  struct Case {
    std::chrono::hours age;
    bool downloads;
  };
  for (const Case& c : {Case{23h, false}, Case{25h, true}}) {
    SCOPED_TRACE(c.age.count());
    await(session->clearAuthPreferences());
    signIn();
    // A sync object ignores unforced calls after its first, as the end of the loop checks, so each
    // case needs its own.
    auto syncOfCase = std::make_unique<SubscriptionSync>(*session, view, *downloads, actions);
    Profile stored = placeholderSubscriptionProfile();
    // The stored address equals the one the panel answers with, so only the age separates the two
    // cases.
    stored.url = subscriptionUrl();
    stored.lastUpdateDate = QDateTime::currentDateTimeUtc().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(c.age).count());
    storeProfiles({stored});
    applied.clear();
    // The panel's log runs on across the cases, so the test compares the difference and not the
    // total.
    const std::size_t before = requestCount(downloadPath);

    await(syncOfCase->syncSubscription());

    EXPECT_EQ(requestCount(downloadPath) - before, c.downloads ? 1u : 0u);
    // An apply is requested either way: with the stored profile at 23 hours, with the downloaded
    // one at 25.
    ASSERT_EQ(applied.size(), 1);
    EXPECT_TRUE(applied[0].force && applied[0].silence);
    const std::optional<Profile> row =
        rowWithId(container.read(profilesProvider), subscriptionProfileId);
    ASSERT_TRUE(row);
    // A skipped download leaves the stored date, while a new one sets it to about now, 25 hours
    // later. One hour past the stored date therefore tells them apart with a wide margin.
    EXPECT_EQ(*row->lastUpdateDate > stored.lastUpdateDate->addSecs(3600), c.downloads);
    // Later unforced calls of the same view do nothing.
    await(syncOfCase->syncSubscription());
    EXPECT_EQ(applied.size(), 1);
  }
}

TEST_F(SubscriptionSyncRun, UnusablePlanDeletesOnlyTheSubscriptionProfile) {
  struct Case {
    const char* name;
    Json changes;
    QString message;
  };
  const Case cases[] = {
      {"no plan", {{"plan", {{"id", 0}, {"name", ""}}}}, appMessages().noPlan()},
      {"expired",
       {{"expired_at", QDateTime::currentSecsSinceEpoch() - 60}},
       appMessages().planExpired()},
  };
  signIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile own = placeholderSubscriptionProfile();
    own.url = subscriptionUrl();
    own.lastUpdateDate = QDateTime::currentDateTimeUtc();
    // This address looks like a subscription too, but the profile has another id and must survive.
    const Profile other = urlProfile(5, QStringLiteral("https://other.example/subscribe?t=1"));
    storeProfiles({own, other});
    scriptSubscription(c.changes);

    // Forced, because one sync object serves both cases and a repeated unforced call would do
    // nothing.
    await(sync->syncSubscription(true));

    EXPECT_EQ(container.read(planStatusProvider), (PlanStatus{false, c.message}));
    EXPECT_TRUE(
        rowsBecome([](const QList<Profile>& rows) { return rows.size() == 1 && rows[0].id == 5; }));
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(requestCount(downloadPath), 0u);
  }
}

TEST_F(SubscriptionSyncRun, UnreachablePanelIsTriedThreeTimesThenTheLocalProfileApplies) {
  signIn();
  storeProfiles({urlProfile(5, QStringLiteral("https://other.example/sub"))});
  panel.script(Json::array(
      {{{"path", "/api/v1/user/getSubscribe"}, {"status", 500}, {"json", {{"message", "down"}}}}}));

  await(sync->syncSubscription(true));

  const Json fetches = panel.requestsTo(subscribePath);
  ASSERT_EQ(fetches.size(), 3u);
  // 0.14 lies just under the 0.15 s retry wait, which leaves room for timer rounding.
  for (std::size_t i = 1; i < fetches.size(); ++i)
    EXPECT_GE(fetches[i]["time"].get<double>() - fetches[i - 1]["time"].get<double>(), 0.14);
  ASSERT_EQ(applied.size(), 1);
  EXPECT_TRUE(applied[0].force && applied[0].silence);
  EXPECT_EQ(view.delayTests, 1);
  EXPECT_EQ(container.read(planStatusProvider).message, appMessages().checkError());
  // A URL profile exists already, so the overlay is not raised: both calls pass false, where the
  // first sync above passes true and then false.
  EXPECT_EQ(view.overlay, (QList<bool>{false, false}));
}

TEST_F(SubscriptionSyncRun, UnreachablePanelWithoutUrlProfileAppliesNothing) {
  signIn();
  panel.script(Json::array({{{"path", "/api/v1/user/getSubscribe"}, {"action", "drop"}}}));

  await(sync->syncSubscription(true));

  // At least three and not exactly three, because a dropped connection can be tried again within
  // one attempt, which adds entries to the log.
  EXPECT_GE(requestCount(subscribePath), 3u);
  // There is no URL profile to fall back on, so not even a quiet apply is requested.
  EXPECT_TRUE(applied.isEmpty());
  EXPECT_EQ(container.read(planStatusProvider).message, appMessages().checkError());
  EXPECT_TRUE(container.read(profilesProvider).isEmpty());
}

TEST_F(SubscriptionSyncRun, WithoutTokenAsksForLogin) {
  await(sync->syncSubscription(true));
  EXPECT_EQ(container.read(planStatusProvider).message, appMessages().pleaseLogin());
  // The missing token is noticed before the fetch, so no request reaches the panel.
  EXPECT_EQ(requestCount(subscribePath), 0u);
}

TEST_F(SubscriptionSyncRun, SubscriptionUrlOnAnOldHostIsAlsoTriedOnTheApiHost) {
  signIn();
  // Nothing is meant to answer on this port, so the download can succeed only after the move to
  // the panel's address.
  const QString oldHostUrl =
      QStringLiteral("http://127.0.0.1:%1/subscription.yaml?token=abc").arg(closedPort());
  scriptSubscription({{"subscribe_url", oldHostUrl.toStdString()}});

  await(sync->syncSubscription(true));

  const QString moved = panel.url(QStringLiteral("/subscription.yaml?token=abc"));
  const std::optional<Profile> row =
      rowWithId(container.read(profilesProvider), subscriptionProfileId);
  ASSERT_TRUE(row);
  // The address that worked is the one stored: host and port are replaced, path and token are
  // kept.
  EXPECT_EQ(row->url, moved);
  const Json downloadsSeen = panel.requestsTo(downloadPath);
  // Just one request shows in the log, because the attempt at the old address does not reach the
  // panel.
  ASSERT_EQ(downloadsSeen.size(), 1u);
  EXPECT_EQ(downloadsSeen[0]["query"], "token=abc");
}

TEST_F(SubscriptionSyncRun, FailedDownloadKeepsTheProfileAndAppliesIt) {
  signIn();
  Profile own = placeholderSubscriptionProfile();
  own.url = subscriptionUrl();
  own.label = QStringLiteral("mine");
  storeProfiles({own});
  panel.script(Json::array({{{"path", "/subscription.yaml"}, {"status", 404}, {"body", "gone"}}}));

  await(sync->syncSubscription(true));

  ASSERT_EQ(applied.size(), 1);
  EXPECT_TRUE(applied[0].force && applied[0].silence);
  const QList<Profile> rows = storedRows();
  ASSERT_EQ(rows.size(), 1);
  // Label and update date still equal the stored ones, which shows that the 404 answer was not
  // saved over the profile.
  EXPECT_EQ(rows[0].label, own.label);
  EXPECT_EQ(rows[0].lastUpdateDate, own.lastUpdateDate);
}

TEST_F(SubscriptionSyncRun, FailedFirstDownloadAppliesTheCurrentProfileQuietly) {
  signIn();
  storeProfiles({urlProfile(5, QStringLiteral("https://other.example/sub"))});
  panel.script(Json::array({{{"path", "/subscription.yaml"}, {"status", 404}, {"body", "gone"}}}));

  await(sync->syncSubscription(true));

  ASSERT_EQ(applied.size(), 1);
  // With no subscription profile to keep, the current one is applied unforced, so the pipeline
  // does nothing unless its state has changed. No delay test follows either, unlike after a forced
  // apply.
  EXPECT_FALSE(applied[0].force);
  EXPECT_TRUE(applied[0].silence);
  EXPECT_EQ(view.delayTests, 0);
  EXPECT_FALSE(findProfileById(container.read(profilesProvider), subscriptionProfileId));
}

TEST_F(SubscriptionSyncRun, ForcedCallsDuringARunCollapseIntoOneMore) {
  signIn();
  // The delay holds the first run at the panel while the other three calls come in.
  scriptSubscription(Json::object(), 0.3);
  QCoro::Task<> first = sync->syncSubscription(true);
  QCoro::Task<> second = sync->syncSubscription(true);
  QCoro::Task<> third = sync->syncSubscription(true);
  QCoro::Task<> unforced = sync->syncSubscription();
  EXPECT_TRUE(sync->syncRunning());
  await(std::move(first));
  await(std::move(second));
  await(std::move(third));
  await(std::move(unforced));
  EXPECT_TRUE(waitUntil([&] { return !sync->syncRunning(); }));
  // Four calls make two fetches: the first run, and one more that serves the second and third
  // together. The unforced call adds none.
  EXPECT_EQ(requestCount(subscribePath), 2u);
}

TEST_F(SubscriptionSyncRun, HooksStartTheSyncWhileTheViewIsShown) {
  signIn();
  const auto ranTimes = [&](std::size_t times) {
    // Asks for the exact count with no run under way, so a surplus run takes the count past the
    // target and the wait fails.
    return waitUntil([&] { return requestCount(subscribePath) == times && !sync->syncRunning(); });
  };
  sync->afterFirstFrame();
  EXPECT_TRUE(ranTimes(1));
  container.notifier(loginSignalProvider).setState(true);  // forced: runs again
  EXPECT_TRUE(ranTimes(2));
  container.notifier(accountRefreshSignalProvider).setState(true);
  EXPECT_TRUE(ranTimes(3));
  sync->afterFirstFrame();  // a sign-in asked already
  // The signals are flipped back to make their providers notify again; with the view hidden, no
  // run may follow.
  view.shown = false;
  container.notifier(loginSignalProvider).setState(false);
  container.notifier(accountRefreshSignalProvider).setState(false);
  // A run started by mistake needs time to reach the panel, and a check straight after the signals
  // would miss it.
  spinFor(200ms);
  EXPECT_EQ(requestCount(subscribePath), 3u);
}

TEST_F(SubscriptionSyncRun, LateAnswerAfterSignOutChangesNothing) {
  struct Case {
    const char* slowPath;
    bool planKnownBefore;  // the subscription answer came before the sign-out
  };
  // The cases place the sign-out at the two points where a run waits for the panel: the
  // subscription answer and the download.
  for (const Case& c :
       {Case{"/api/v1/user/getSubscribe", false}, Case{"/subscription.yaml", true}}) {
    SCOPED_TRACE(c.slowPath);
    signIn();
    const PlanStatus before = container.read(planStatusProvider);
    panel.script(Json::array({{{"path", c.slowPath}, {"delay", 0.5}, {"times", 1}}}));
    const std::size_t seen = requestCount(QString::fromLatin1(c.slowPath));
    auto late = std::make_unique<SubscriptionSync>(*session, view, *downloads, actions);
    QCoro::Task<> run = late->syncSubscription(true);
    // Signing out only after the request has reached the panel makes sure that its answer comes
    // late.
    ASSERT_TRUE(waitUntil([&] { return requestCount(QString::fromLatin1(c.slowPath)) > seen; }));
    await(signInOperations->signOut());
    await(std::move(run));

    EXPECT_TRUE(container.read(profilesProvider).isEmpty());
    // In the download case the plan was judged before the sign-out, so its status need not equal
    // the earlier one.
    if (!c.planKnownBefore) {
      EXPECT_EQ(container.read(planStatusProvider), before);
    }
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(view.delayTests, 0);
    EXPECT_FALSE(late->syncRunning());
    // Table writes trail the provider, so a stray one gets time to land before the rows are
    // checked.
    spinFor(300ms);
    EXPECT_TRUE(storedRows().isEmpty());
  }
}

TEST_F(SubscriptionSyncRun, StartUpCleanUpSparesThirdPartySubscribeUrls) {
  signIn();
  // Differs from the subscription address only in the case of the scheme, so it is found as a
  // duplicate only if that case is ignored.
  const QString copy =
      subscriptionUrl().replace(QStringLiteral("http://"), QStringLiteral("HTTP://"));
  const Profile thirdParty =
      urlProfile(5, QStringLiteral("https://other.example/api/v1/client/subscribe?token=z"));
  storeProfiles({thirdParty, urlProfile(6, copy)});
  await(sync->syncSubscription(true));
  // The three rows are the third-party profile, the copy and the subscription profile that the
  // sync added.
  ASSERT_TRUE(rowsBecome([](const QList<Profile>& rows) { return rows.size() == 3; }));

  account->removeDuplicateSubscriptionProfiles([this](qint64 id) {
    // This deleteProfile has no suspension point, so the task is complete when it is returned and
    // need not be awaited.
    QCoro::Task<> deletion = actions.deleteProfile(id);
    Q_UNUSED(deletion);
  });

  EXPECT_TRUE(rowsBecome([](const QList<Profile>& rows) {
    return rows.size() == 2 && rowWithId(rows, 5) && rowWithId(rows, subscriptionProfileId);
  }));
}

TEST(UrlHostReplacement, MovesOntoTheApiAddress) {
  struct Case {
    const char* url;
    std::optional<QString> base;
    const char* expected;
  };
  const Case cases[] = {
      {"https://old.example/api/v1/client/subscribe?token=a&flag=1#top",
       QStringLiteral("http://new.example:8443/api/v1"),
       "http://new.example:8443/api/v1/client/subscribe?token=a&flag=1#top"},
      {"https://old.example:9000/s?token=a&token=b", QStringLiteral("https://new.example/api"),
       "https://new.example/s?token=b"},
      {"https://old.example/s", QStringLiteral("//new.example/api"), "https://new.example/s"},
      {"https://old.example/s", std::nullopt, "https://old.example/s"},
      {"https://old.example/s", QStringLiteral(""), "https://old.example/s"},
      {"https://old.example/s", QStringLiteral("file:///api"), "https://old.example/s"},
      {"", QStringLiteral("https://new.example"), ""},
      {"https://old.example/a%20b?q=x%26y", QStringLiteral("https://new.example"),
       "https://new.example/a%20b?q=x%26y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(replaceUrlHost(QString::fromLatin1(c.url), c.base).toStdString(), c.expected);
  }
}

}  // namespace

namespace {

TEST_F(SubscriptionSyncTest, DownloadPastTheLimitFailsAndTheMovedUrlStillWins) {
  // Allows 300 ms where the fixture's object allows 2 s, so an answer delayed by 1.5 s fails here
  // but would still arrive in time there.
  SubscriptionDownloads limited(
      *panelClient, [this](Profile profile) { return downloader->downloadProfile(profile); },
      300ms);
  panel.script(Json::array({{{"path", "/subscription.yaml"}, {"delay", 1.5}, {"body", "x"}}}));
  bool failed = false;
  try {
    await(limited.updateFromSubscriptionUrl(placeholderSubscriptionProfile(), subscriptionUrl()));
  } catch (const std::exception& error) {
    // The message names the limit, which tells a timeout from other download errors.
    failed = QString::fromUtf8(error.what()).contains(QStringLiteral("300 ms"));
  }
  EXPECT_TRUE(failed);

  // One of the two downloads stalls; either way the result carries the API host.
  panel.script(Json::array({{{"path", "/subscription.yaml"}, {"delay", 1.5}, {"times", 1}}}));
  // localhost with the panel's port reaches the same panel as the API address, so either download
  // is able to deliver the profile.
  const QString oldHost =
      QStringLiteral("http://localhost:%1/subscription.yaml?t=1").arg(panel.port());
  const Profile result =
      await(downloads->updateFromSubscriptionUrl(placeholderSubscriptionProfile(), oldHost));
  EXPECT_EQ(result.url, panel.url(QStringLiteral("/subscription.yaml?t=1")));
}

}  // namespace
