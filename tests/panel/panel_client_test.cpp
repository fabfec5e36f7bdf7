/*
 * Puts the panel client through dropped, slow, oversized, redirected and cancelled requests and
 * checks what the caller sees and how many requests reached the panel. Requests through the client
 * are retried with growing pauses and then failed over to a host found by the resolver; some tests
 * send complete addresses through client.client() instead. Several tests shorten the pauses or
 * timeouts in PanelClientOptions before constructing the client. The FakePanel's request log is
 * the evidence for each retry that happened or did not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include "fake_panel.h"
#include "panel/api_host_resolver.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "panel_test_support.h"
#include "platform/preferences_store.h"
#include "test_support.h"

namespace {

HttpRequest getOf(const QString& target) { return HttpRequest::get(target); }

}  // namespace

TEST(PanelApiClient, RetriesDroppedHostAfterItsWaitsThenFailsOverToTheLiveHost) {
  FakePanel dead;
  FakePanel live;
  // A rule without a path applies to every request, so this panel drops them all, the resolver's
  // probe included.
  dead.script(Json::array({{{"action", "drop"}}}));
  // The listing names the dead host too, so the fail-over has to tell by probing which of the two
  // still answers.
  live.script(Json::array(
      {{{"path", "/config.json"}, {"json", configListing({dead.url(), live.url()})}},
       {{"path", "/api/v1/user/info"}, {"json", {{"data", {{"email", "a@b.test"}}}}}}}));
  PanelApiClient client(optionsFor({live.url(QStringLiteral("/config.json"))}, live));
  // Makes the dead host current without a search, as if it had served until now.
  client.setApiBaseUrl(dead.apiBase());
  client.setAuthToken(QStringLiteral("token-1"));

  const UserInfoResponse info = await(client.fetchUserInfo());

  EXPECT_EQ(info.data.email, QStringLiteral("a@b.test"));
  EXPECT_EQ(client.currentApiBaseUrl(), live.apiBase());
  // Four attempts (the network layer may repeat a dropped read once more on its own), spread
  // over the waits of 1, 2 and 3 s.
  const Json attempts = dead.requestsTo(QStringLiteral("/api/v1/user/info"));
  ASSERT_GE(attempts.size(), 4u);
  // The waits add up to 6 s; 5.7 leaves 5 % for timers that fire early.
  EXPECT_GE(attempts.back()["time"].get<double>() - attempts.front()["time"].get<double>(), 5.7);
  const Json served = live.requestsTo(QStringLiteral("/api/v1/user/info"));
  ASSERT_EQ(served.size(), 1u);
  // The request repeated on the new host must still carry the token, exactly as it was set.
  EXPECT_EQ(served[0]["headers"]["authorization"], "token-1");
}

TEST(PanelApiClient, NeverRepeatsAPostAfterAReceiveTimeoutButRetriesARead) {
  FakePanel panel;
  // The first fetch rule serves one request and is then used up, so the second fetch gets the
  // prompt answer. Both 1.5 s delays lie well beyond the 300 ms receive timeout set below.
  panel.script(Json::array(
      {{{"path", "/api/v1/user/order/save"}, {"delay", 1.5}, {"json", {{"data", "T1"}}}},
       {{"path", "/api/v1/user/order/fetch"},
        {"delay", 1.5},
        {"times", 1},
        {"json", {{"data", 1}}}},
       {{"path", "/api/v1/user/order/fetch"}, {"json", {{"data", Json::array()}}}},
       {{"path", "/api/v1/user/order/cancel"}, {"action", "drop"}}}));
  PanelClientOptions options = optionsFor({}, panel);
  options.api.receiveTimeout = std::chrono::milliseconds(300);
  options.retryStep = std::chrono::milliseconds(50);
  PanelApiClient client(options);
  client.setApiBaseUrl(panel.apiBase());
  client.setAuthToken(QStringLiteral("t"));

  const QString saveFailure = failureOf([&] { await(client.saveOrder("month_price", 1, {})); });
  EXPECT_EQ(saveFailure, QStringLiteral("Failed to create order, please check network connection "
                                        "or try again later"));
  // Retries would come after pauses of 50, 100 and 150 ms, so 1.5 s is ample for an unwanted
  // second order to appear in the log.
  spinFor(1500ms);
  // After a timeout the panel may already have created the order, and sending it again could
  // create another.
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/order/save")).size(), 1u);

  // A connection dropped after sending leaves the same doubt, so this POST is not repeated either.
  // The first 22 characters are exactly "Failed to cancel order"; what follows is not compared.
  EXPECT_EQ(failureOf([&] { await(client.cancelOrder(QStringLiteral("T1"))); }).left(22),
            QStringLiteral("Failed to cancel order"));
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/order/cancel")).size(), 1u);

  EXPECT_EQ(await(client.fetchOrders())["data"], Json::array());
  // One timed-out attempt and one that was answered: repeating a read changes nothing on the
  // panel.
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/order/fetch")).size(), 2u);
}

TEST(PanelApiClient, RetriesAPostThatNeverReachedAServer) {
  FakePanel panel;
  PanelClientOptions options = optionsFor({}, panel);
  options.retryStep = std::chrono::milliseconds(20);
  PanelApiClient client(options);
  // Nothing listens on this port, so the request cannot have been processed and even a POST may be
  // repeated.
  client.setApiBaseUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(closedPort()));
  client.setAuthToken(QStringLiteral("t"));

  // With a step of 20 ms the pauses are 20, 40 and 60 ms, 120 in all; less 5 % the test demands at
  // least 114 ms.
  QElapsedTimer timer;
  timer.start();
  const QString failure = failureOf([&] { await(client.cancelOrder(QStringLiteral("T1"))); });
  // Three retries after 1, 2 and 3 steps, then the fail-over finds no configuration. The pauses
  // are coarse timers, which may fire up to 5 % early.
  EXPECT_GE(timer.elapsed(), 6 * 20 * 95 / 100);
  EXPECT_EQ(failure, QStringLiteral("Failed to cancel order: Network request failed"));
}

// One answer shape and whether the client must refuse it. The rule has no path; the test adds it.
struct SizeCase {
  const char* name;
  Json rule;
  bool refused;
};

TEST(PanelApiClient, RefusesAnswersAboveTenMebibytesDeclaredOrReceived) {
  // The limit is 10 * 1024 * 1024 = 10485760 bytes, itself still allowed. The false length comes
  // with a body of two bytes, so that refusal must rest on the header alone. Chunked answers
  // declare no length, so there the bytes have to be counted as they arrive.
  const std::vector<SizeCase> cases = {
      {"exactly 10 MiB", {{"action", "sized"}, {"size", 10485760}}, false},
      {"declared one byte more",
       {{"action", "false-length"}, {"length", 10485761}, {"body", "{}"}},
       true},
      {"chunked 10 MiB", {{"action", "chunked"}, {"size", 10485760}}, false},
      {"chunked one byte more", {{"action", "chunked"}, {"size", 10485761}}, true},
      {"no length", {{"body", "plain"}}, false},
  };
  FakePanel panel;
  PanelApiClient client(optionsFor({}, panel));
  client.setApiBaseUrl(panel.apiBase());
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Json rule = c.rule;
    rule["path"] = "/api/v1/big";
    panel.script(Json::array({rule}));
    // Stays empty when the answer is accepted, so one comparison with c.refused covers both
    // outcomes.
    std::optional<TransportFailure> failure;
    try {
      await(client.send(getOf(QStringLiteral("/big"))));
    } catch (const TransportFailure& caught) {
      failure = caught;
    }
    EXPECT_EQ(failure.has_value(), c.refused);
    if (failure) {
      EXPECT_EQ(failure->kind, TransportFailureKind::unknown);
      EXPECT_EQ(failure->error,
                QStringLiteral("Response data too large, may cause memory overflow"));
    }
  }
  // Refused answers are not retried.
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/big")).size(), cases.size());
}

TEST(PanelApiClient, PoolRunsTenAtOnceAndStartsWaitersInArrivalOrder) {
  FakePanel panel;
  // Request 0 fails at once while the others take 0.4 s, so the first slot to come free is known
  // in advance.
  panel.script(Json::array({{{"path", "/api/v1/fail"}, {"status", 500}, {"json", Json::object()}},
                            {{"path", "/api/v1/slow"}, {"delay", 0.4}, {"json", Json::object()}}}));
  PanelApiClient client(optionsFor({}, panel));
  client.setApiBaseUrl(panel.apiBase());
  QStringList events;
  int running = 0;
  int mostRunning = 0;
  int finished = 0;
  for (int i = 0; i < 13; ++i) {
    // i is copied because the loop moves on while the body is suspended. The other locals are
    // captured by reference, so the test has to wait for the bodies before it leaves.
    auto task = client.runPooled<int>([&, i](std::shared_ptr<CancelToken>) -> QCoro::Task<int> {
      events.append(QStringLiteral("start %1").arg(i));
      mostRunning = std::max(mostRunning, ++running);
      const QString path = i == 0 ? QStringLiteral("/fail") : QStringLiteral("/slow");
      try {
        co_await client.send(HttpRequest::get(path));
      } catch (const TransportFailure&) {
        events.append(QStringLiteral("failed %1").arg(i));
      }
      --running;
      ++finished;
      events.append(QStringLiteral("end %1").arg(i));
      // A task that ends with an exception must free its slot like any other; without that, task
      // 10 would not start next.
      if (i == 0) throw PanelError(QStringLiteral("task failed"));
      co_return i;
    });
    // The result is dropped, yet the body runs on, as the wait for 13 finished bodies shows.
    Q_UNUSED(task);
  }
  // No event loop has run yet: the pool starts a body within the call itself while a slot is free,
  // and queues the remaining 3 of 13.
  EXPECT_EQ(client.inFlightCount(), 10);
  EXPECT_EQ(client.waitingCount(), 3);
  ASSERT_TRUE(waitUntil([&] { return finished == 13; }, 20s));

  EXPECT_EQ(mostRunning, 10);
  const qsizetype firstEnd = events.indexOf(QStringLiteral("end 0"));
  // The freed slot goes straight to the longest waiter, with no other event between the two.
  EXPECT_EQ(events.indexOf(QStringLiteral("start 10")), firstEnd + 1);
  EXPECT_LT(events.indexOf(QStringLiteral("start 10")), events.indexOf(QStringLiteral("start 11")));
  EXPECT_LT(events.indexOf(QStringLiteral("start 11")), events.indexOf(QStringLiteral("start 12")));
  // Tasks 11 and 12 need further slots, which come free only when one of the slow tasks has ended.
  for (int i = 11; i <= 12; ++i)
    EXPECT_GT(events.indexOf(QStringLiteral("start %1").arg(i)),
              events.indexOf(QRegularExpression(QStringLiteral("end [1-9]"))));
  EXPECT_EQ(client.inFlightCount(), 0);
}

TEST(PanelApiClient, SendsTheTokenAndDefaultHeadersOnPanelPathsOnly) {
  FakePanel panel;
  PanelApiClient client(optionsFor({}, panel));
  client.setApiBaseUrl(panel.apiBase());
  client.setAuthToken(QStringLiteral("Bearer abc"));

  // Both requests go to the same server, but the second lies outside the API base. Matching the
  // host alone would therefore not be enough to decide which one gets the token.
  await(client.send(getOf(QStringLiteral("/guest/comm/config"))));
  await(client.send(getOf(panel.url(QStringLiteral("/update.json")))));

  const Json panelRequest = panel.requestsTo(QStringLiteral("/api/v1/guest/comm/config"))[0];
  EXPECT_EQ(panelRequest["headers"]["authorization"], "Bearer abc");
  EXPECT_EQ(panelRequest["headers"]["accept"], "application/json");
  EXPECT_EQ(panelRequest["headers"]["content-type"], "application/json");
  EXPECT_THAT(panelRequest["headers"]["user-agent"].get<std::string>(),
              testing::MatchesRegex("Mozilla/5\\.0 \\(Qt/6\\.[0-9.]+\\) Brisvane"));
  const Json outside = panel.requestsTo(QStringLiteral("/update.json"))[0];
  EXPECT_FALSE(outside["headers"].contains("authorization"));
}

TEST(PanelApiClient, PercentEncodesEveryFormAndQueryValue) {
  FakePanel panel;
  // The second rule has no path and answers whatever the first does not match, here the
  // registration.
  panel.script(
      Json::array({{{"path", "/api/v1/user/order/detail"}, {"json", {{"data", Json::object()}}}},
                   {{"json", {{"data", true}}}}}));
  PanelApiClient client(optionsFor({}, panel));
  client.setApiBaseUrl(panel.apiBase());
  client.setAuthToken(QStringLiteral("t"));

  // Unencoded, a form reader would take + for a space and & and = for separators. The empty invite
  // code and the absent e-mail code are still sent, as empty fields.
  await(client.registerAccount(QStringLiteral("a+b@x.test"), QStringLiteral("p+ss&word=1 %"),
                               QString(), std::nullopt));
  // A raw # would end the query and cut off the x; & would start a second parameter.
  await(client.fetchOrderDetail(QStringLiteral("T+1&id=2#x")));

  const Json registered = panel.requestsTo(QStringLiteral("/api/v1/passport/auth/register"))[0];
  EXPECT_EQ(registered["body"],
            "email=a%2Bb%40x.test&password=p%2Bss%26word%3D1%20%25&invite_code=&email_code=");
  EXPECT_EQ(registered["headers"]["content-type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/order/detail"))[0]["query"],
            "trade_no=T%2B1%26id%3D2%23x");
}

TEST(PanelApiClient, UsesOnlyHttpsAddressesExceptLoopback) {
  FakePanel panel;
  PanelApiClient client(optionsFor({}, panel));
  for (const char* url :
       {"http://example.com/api/v1/x", "ftp://127.0.0.1/x", "http://10.0.0.1/x"}) {
    SCOPED_TRACE(url);
    std::optional<TransportFailure> failure;
    try {
      await(client.client().send(getOf(QString::fromLatin1(url))));
    } catch (const TransportFailure& caught) {
      failure = caught;
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, TransportFailureKind::unknown);
    // The address is refused before any connection is made, so the failure can say for certain
    // that no server saw the request.
    EXPECT_FALSE(failure->mayHaveReachedServer);
  }
  EXPECT_EQ(await(client.client().send(getOf(panel.url(QStringLiteral("/update.json"))))).status,
            200);
}

TEST(PanelApiClient, FollowsRedirectsWithinHttpsButNeverDownToHttp) {
  QTemporaryDir dir;
  // The certificate is made and trusted first, so the later https requests accept this panel.
  FakePanel secure(trustedLoopbackCertificate(dir.path()));
  FakePanel plain;
  // Both redirects come from the https panel and differ only in the scheme and port they lead to.
  secure.script(
      Json::array({{{"path", "/moved"},
                    {"status", 302},
                    {"headers", {{"Location", secure.url("/update.json").toStdString()}}}},
                   {{"path", "/down"},
                    {"status", 302},
                    {"headers", {{"Location", plain.url("/update.json").toStdString()}}}}}));
  PanelApiClient client(optionsFor({}, plain));

  EXPECT_EQ(await(client.client().send(getOf(secure.url(QStringLiteral("/moved"))))).status, 200);
  std::optional<TransportFailure> failure;
  try {
    await(client.client().send(getOf(secure.url(QStringLiteral("/down")))));
  } catch (const TransportFailure& caught) {
    failure = caught;
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, TransportFailureKind::badResponse);
  EXPECT_TRUE(failure->textForm().contains(QStringLiteral("Refused a redirect")))
      << failure->textForm().toStdString();
  // The plain panel's log shows that the redirect was refused before its target was asked, not
  // after.
  EXPECT_TRUE(plain.requestsTo(QStringLiteral("/update.json")).empty());
}

TEST(PanelApiClient, FailsAtOnceWhenTheFailoverFindsTheSameHost) {
  FakePanel panel;
  // Only the order list is dropped. The probe is still answered, so the fail-over succeeds and
  // returns the host that has just failed; another round there would gain nothing.
  panel.script(Json::array({{{"path", "/config.json"}, {"json", configListing({panel.url()})}},
                            {{"path", "/api/v1/user/order/fetch"}, {"action", "drop"}}}));
  PanelClientOptions options = optionsFor({panel.url(QStringLiteral("/config.json"))}, panel);
  options.retryStep = std::chrono::milliseconds(10);
  PanelApiClient client(options);
  client.setApiBaseUrl(panel.apiBase());
  client.setAuthToken(QStringLiteral("t"));

  std::optional<TransportFailure> failure;
  try {
    await(client.send(getOf(QStringLiteral("/user/order/fetch"))));
  } catch (const TransportFailure& caught) {
    failure = caught;
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->error, QStringLiteral("Request failed, retried 3 times"));
  // One attempt and three retries. More may be logged, because the network layer can repeat a
  // dropped read on its own.
  EXPECT_GE(panel.requestsTo(QStringLiteral("/api/v1/user/order/fetch")).size(), 4u);
}

TEST(PanelApiClient, PassesACancelledRequestOnWithoutRetrying) {
  FakePanel panel;
  panel.script(Json::array({{{"path", "/api/v1/slow"}, {"delay", 1.0}, {"json", Json::object()}}}));
  PanelApiClient client(optionsFor({}, panel));
  client.setApiBaseUrl(panel.apiBase());
  HttpRequest request = getOf(QStringLiteral("/slow"));
  request.cancelToken = std::make_shared<CancelToken>();
  // 200 ms falls inside the panel's delay of 1 s, so the request is cancelled while it waits for
  // its answer.
  QTimer::singleShot(200, request.cancelToken.get(), [token = request.cancelToken] {
    token->cancel(QStringLiteral("left the page"));
  });

  std::optional<TransportFailure> failure;
  try {
    await(client.send(request));
  } catch (const TransportFailure& caught) {
    failure = caught;
  }
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->kind, TransportFailureKind::cancelled);
  // The reason given to cancel() reaches the caller unchanged.
  EXPECT_EQ(failure->message, QStringLiteral("left the page"));
  spinFor(300ms);
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/slow")).size(), 1u);
}

TEST(PanelApiClient, SavesTheBaseUrlItIsGiven) {
  QTemporaryDir directory;
  PreferencesStore store(directory.filePath(QStringLiteral("preferences.json")));
  FakePanel panel;
  PanelApiClient client(optionsFor({}, panel));
  client.setPreferenceWriter([&store](QString key, QString value) {
    return store.setPreferenceString(std::move(key), std::move(value));
  });

  client.setApiBaseUrl(panel.apiBase());
  // Clearing the base URL must not erase the saved one: the store still holds the panel's address
  // below while the client has none.
  client.setApiBaseUrl(std::nullopt);

  // The writer is asynchronous, so the value may reach the store some time after setApiBaseUrl has
  // returned.
  EXPECT_TRUE(waitUntil(
      [&] { return store.getPreferenceString(QStringLiteral("api_base_url")).has_value(); }));
  EXPECT_EQ(store.getPreferenceString(QStringLiteral("api_base_url")), panel.apiBase());
  EXPECT_EQ(client.currentApiBaseUrl(), std::nullopt);
}

// The network gone for a while: every request, the configuration sources included, is dropped
// through the retries and the fail-over; once the panel is back, the next request reaches it at
// its first attempt, under the host that served before.
TEST(PanelApiClient, AFailedFailoverKeepsTheHostAndTheNextRequestReachesItAtOnce) {
  FakePanel panel;
  const Json listing = configListing({panel.url()});
  const Json userInfo = {{"data", {{"email", "a@b.test"}}}};
  PanelClientOptions options = optionsFor({panel.url(QStringLiteral("/config.json"))}, panel);
  options.retryStep = 10ms;
  PanelApiClient client(options);
  panel.script(Json::array({{{"path", "/config.json"}, {"json", listing}}}));
  // The host comes from a real search, so the resolver holds a configuration that the failed
  // fail-over could lose.
  ASSERT_TRUE(await(client.resolver().resolveApiHost()));
  client.setAuthToken(QStringLiteral("t"));
  panel.script(Json::array({{{"action", "drop"}}}));

  EXPECT_EQ(failureOf([&] { await(client.fetchUserInfo()); }),
            QStringLiteral("Failed to get user info: Network request failed"));
  EXPECT_EQ(client.currentApiBaseUrl(), panel.apiBase());
  EXPECT_TRUE(client.resolver().currentRemoteConfig().has_value());
  EXPECT_FALSE(panel.requestsTo(QStringLiteral("/config.json")).empty());  // the fail-over ran

  panel.script(Json::array({{{"path", "/config.json"}, {"json", listing}},
                            {{"path", "/api/v1/user/info"}, {"json", userInfo}}}));
  // The log runs on across scripts and still holds the dropped attempts, so the check counts from
  // here. Exactly one more request means the first attempt was answered.
  const size_t before = panel.requestsTo(QStringLiteral("/api/v1/user/info")).size();
  EXPECT_EQ(await(client.fetchUserInfo()).data.email, QStringLiteral("a@b.test"));
  EXPECT_EQ(panel.requestsTo(QStringLiteral("/api/v1/user/info")).size(), before + 1);
}

TEST(PanelApiClient, ARequestWhileNoHostIsKnownLooksForOneFirst) {
  FakePanel panel;
  panel.script(Json::array(
      {{{"path", "/config.json"}, {"json", configListing({panel.url()})}},
       {{"path", "/api/v1/user/info"}, {"json", {{"data", {{"email", "a@b.test"}}}}}}}));
  // No base URL is set, so the client must run the search itself before it can form the request's
  // address.
  PanelApiClient client(optionsFor({panel.url(QStringLiteral("/config.json"))}, panel));
  client.setAuthToken(QStringLiteral("t"));

  EXPECT_EQ(await(client.fetchUserInfo()).data.email, QStringLiteral("a@b.test"));
  EXPECT_EQ(client.currentApiBaseUrl(), panel.apiBase());
}

// A trickling panel: the caller hears of the failure at its deadline, long before the attempts
// and the fail-over are through, and those go on behind it.
TEST(PanelApiClient, TellsATricklingAnswerAtTheDeadlineAndRetriesBehindIt) {
  FakePanel panel;
  panel.script(Json::array({{{"path", "/api/v1/user/info"},
                             {"action", "trickle"},
                             {"interval", 0.2},
                             {"json", {{"data", {{"email", "a@b.test"}}}}}}}));
  // One attempt may last 1.5 s although bytes keep arriving every 0.2 s; the caller is told after
  // 500 ms. The message speaks of a minute whatever deadline is set.
  PanelClientOptions options = optionsFor({}, panel);
  options.retryStep = 10ms;
  options.api.overallTimeout = 1500ms;
  options.answerDeadline = 500ms;
  PanelApiClient client(options);
  client.setApiBaseUrl(panel.apiBase());
  client.setAuthToken(QStringLiteral("t"));

  // Four attempts of 1.5 s each could not have ended yet: this is the deadline speaking.
  EXPECT_EQ(failureOf([&] { await(client.fetchUserInfo()); }),
            QStringLiteral("Failed to get user info: No answer within a minute; still trying in "
                           "the background"));
  // The first attempt ends after about 1.5 s and the pause is 10 ms, so a second logged request
  // shows that the retries outlived the caller's failure.
  EXPECT_TRUE(waitUntil(
      [&] { return panel.requestsTo(QStringLiteral("/api/v1/user/info")).size() >= 2; }, 10s));
}
