/*
 * Checks the panel's data layer without a server: reading and writing configuration and account
 * records, decoding configuration documents, deriving plan validity and badges, and choosing error
 * texts. Inputs are built in memory, and the current time is passed in as a number, so results do
 * not depend on network or clock. Several tests start from configListing and change one member,
 * which ties an outcome to that change. The provider test then passes a derived plan status
 * through a container.
 */
#include <gtest/gtest.h>

#include "panel/account_badges.h"
#include "panel/account_providers.h"
#include "panel/doh_lookup.h"
#include "panel/panel_api_client.h"
#include "panel/panel_error.h"
#include "panel/plan_status.h"
#include "panel/remote_config.h"
#include "panel/subscribe_response.h"
#include "panel/user_info_response.h"
#include "panel_test_support.h"

// Flags accept a number, a numeric string or a bool, so "1" and true both become 1. Unusable
// values such as 1.5 and "x" become 0 without rejecting the document. An absent flag is another
// case: knowledgeCenter is not in the listing and reads as 1.
TEST(RemoteConfig, ReadsFlagsLeniently) {
  Json json = configListing({QStringLiteral("a.test")});
  json["checkIn"] = "1";
  json["exchange"] = true;
  json["TrafficDetails"] = 1.5;
  json["OnlineTicket"] = "x";
  const auto config = RemoteConfig::fromJson(json);
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->knowledgeCenter, 1);
  EXPECT_EQ(config->checkIn, 1);
  EXPECT_EQ(config->exchange, 1);
  EXPECT_EQ(config->trafficDetails, 0);
  EXPECT_EQ(config->onlineTicket, 0);
  EXPECT_EQ(config->more, QString());
  const Json written = *config;
  // Writing keeps a fixed member order that starts with host_source.
  EXPECT_EQ(written.begin().key(), "host_source");
  EXPECT_EQ(written["Carousel"], Json::array());
}

// Each entry is a valid copy with one defect: hosts missing, a number among the hosts, a carousel
// entry with a single member, or a number for crisp. Unlike the flags, these members are not read
// leniently.
TEST(RemoteConfig, RejectsMissingOrWrongRequiredMembers) {
  const Json valid = configListing({QStringLiteral("a.test")});
  std::vector<Json> invalid;
  invalid.push_back(valid);
  invalid.back().erase("hosts");
  invalid.push_back(valid);
  invalid.back()["hosts"] = Json::array({1});
  invalid.push_back(valid);
  invalid.back()["Carousel"] = Json::array({{{"Carouselimages", "i"}}});
  invalid.push_back(valid);
  invalid.back()["crisp"] = 3;
  for (const Json& json : invalid) EXPECT_FALSE(RemoteConfig::fromJson(json)) << json.dump();
  // The unchanged document must still pass, otherwise the rejections above would prove nothing
  // about the defects.
  EXPECT_TRUE(RemoteConfig::fromJson(valid));
}

// The same configuration has to come out of JSON text, Base64 of that text and an already parsed
// object. Readable JSON is not enough, as the array "[1,2]" is refused.
TEST(RemoteConfig, DecodesPlainJsonAndBase64Documents) {
  const Json config = configListing({QStringLiteral("a.test")});
  const QByteArray text = jsonBytes(config);
  EXPECT_EQ(decodeRemoteConfig(Json(text.toStdString())), config);
  EXPECT_EQ(decodeRemoteConfig(Json(text.toBase64().toStdString())), config);
  EXPECT_EQ(decodeRemoteConfig(config), config);
  EXPECT_FALSE(decodeRemoteConfig(Json(QByteArray("not json").toBase64().toStdString())));
  EXPECT_FALSE(decodeRemoteConfig(Json("[1,2]")));
  // The bytes ff fe are valid Base64 content but not valid UTF-8, so decoding gives no text.
  EXPECT_FALSE(decodeBase64Text(QString::fromLatin1(QByteArray("\xff\xfe").toBase64())));
}

TEST(DohLookup, JoinsQuotedTxtRecordsInOrderAndDropsSpaces) {
  // The space in this host name lies inside the Base64 payload, so it must survive while spaces
  // between payload characters are dropped.
  const Json config = configListing({QStringLiteral("a b.test")});
  const std::string payload = jsonBytes(config).toBase64().toStdString();
  const std::string first = payload.substr(0, 10);
  const std::string second = payload.substr(10);
  // The payload is cut after 10 characters, and the first piece gets an extra space after its
  // fourth. Type 16 is a DNS TXT record; the type 1 address record between the pieces must be
  // skipped, or its text would corrupt the joined Base64.
  const Json answer = {
      {"Answer", Json::array({{{"type", 16},
                               {"data", "\"" + first.substr(0, 4) + " " + first.substr(4) + "\""}},
                              {{"type", 1}, {"data", "1.2.3.4"}},
                              {{"type", 16}, {"data", "\"" + second + "\""}}})}};
  EXPECT_EQ(parseDohTxtAnswer(answer), config);
  EXPECT_FALSE(parseDohTxtAnswer({{"Answer", Json::array()}}));
  EXPECT_FALSE(parseDohTxtAnswer({{"Answer", Json::array({{{"type", 16}, {"data", 5}}})}}));
}

// Lenient reading has limits. Subscription data of the wrong kind gives defaults, a fraction is
// cut off (10.9 becomes 10) and null leaves the device limit unset, but a number sent as the
// string "10" throws.
TEST(AccountRecords, ReadSubscriptionsLeniently) {
  const SubscribeResponse empty = SubscribeResponse::fromBody({{"data", "x"}});
  EXPECT_EQ(empty.data.plan.name, QStringLiteral("Unknown plan"));
  EXPECT_EQ(empty.data.plan.id, 0);
  const SubscribeInfo info = Json{
      {"u", 10.9},
      {"device_limit", nullptr},
      {"plan", {{"id", 2}, {"name", "P"}, {"month_price", 990}}},
      {"subscribe_url",
       "https://s.test"}}.get<SubscribeInfo>();
  EXPECT_EQ(info.u, 10);
  EXPECT_EQ(info.deviceLimit, std::nullopt);
  EXPECT_EQ(info.plan.monthPrice, 990);
  EXPECT_EQ(Json(info).get<SubscribeInfo>(), info);
  // The input began with u, so this shows that the written order comes from the record and not
  // from what was read.
  EXPECT_EQ(Json(info).begin().key(), "expired_at");
  EXPECT_THROW(Json({{"u", "10"}}).get<SubscribeInfo>(), std::exception);
  // User info is stricter than the subscription: data that is not a map throws instead of giving
  // defaults.
  EXPECT_THROW(UserInfoResponse::fromBody({{"data", Json::array()}}), std::exception);
  EXPECT_EQ(textForm(UserInfo{QStringLiteral("a@b"), 1, 2}),
            QStringLiteral("UserInfo(email: a@b, balance: 1, commissionBalance: 2)"));
}

// The steps build on one another, since info keeps its earlier values. With plan id 0 and no
// expiry set, the missing package text appears; once expiredAt is now - 1, the expiry text takes
// precedence although the id is still 0.
TEST(AccountRecords, PlanValidity) {
  const qint64 now = 1'800'000'000;
  SubscribeInfo info;
  info.plan.id = 5;
  EXPECT_EQ(PlanStatus::of(info, now), (PlanStatus{true, std::nullopt}));
  info.plan.id = 0;
  EXPECT_EQ(PlanStatus::of(info, now).message,
            QStringLiteral("You currently do not have a valid subscription package, please "
                           "purchase after use"));
  info.expiredAt = now - 1;
  EXPECT_EQ(PlanStatus::of(info, now).message,
            QStringLiteral("Your subscription package has expired, please renew after use"));
  // The comparison is strict: a plan that expires exactly at now has not expired yet.
  info.expiredAt = now;
  EXPECT_FALSE(isExpired(info, now));
}

// The first entry is the unpaid order count. The second becomes the open ticket count only when
// the flag is true; otherwise that count stays at -1, the value that a reset also gives the order
// count.
TEST(AccountRecords, BadgesFromStatistics) {
  AccountBadges badges;
  badges.applyAccountStat({2, 5, 0}, false);
  EXPECT_EQ(badges.unpaidOrderCount(), 2);
  EXPECT_EQ(badges.openTicketCount(), -1);
  badges.applyAccountStat({2, 5, 0}, true);
  EXPECT_EQ(badges.openTicketCount(), 5);
  badges.setHasRepliedTicket(true);
  badges.resetAccountBadges();
  EXPECT_FALSE(badges.hasRepliedTicket());
  EXPECT_EQ(badges.unpaidOrderCount(), -1);
}

TEST(PanelErrorText, ChoosesTheTextToShow) {
  // Wraps the failure in an exception_ptr, the form panelErrorText takes, without throwing it.
  // Passing {} as the message leaves the optional empty.
  auto failureWith = [](int status, Json body, std::optional<QString> message) {
    return std::make_exception_ptr(TransportFailure(TransportFailureKind::badResponse, "GET", "u",
                                                    HttpAnswer{status, {}, std::move(body)},
                                                    std::nullopt, std::move(message), true));
  };
  // This prefix appears only before texts the function falls back on. A body message such as "m"
  // and a PanelError's text are shown without it, and a 401 ignores both prefix and message.
  const QString op = QStringLiteral("Failed");
  EXPECT_EQ(panelErrorText(failureWith(401, {{"message", "m"}}, {}), op),
            QStringLiteral("Login status has expired, please log in again"));
  // A blank body message counts as absent, so the failure's own "HTTP 500" is used after the
  // prefix.
  EXPECT_EQ(panelErrorText(failureWith(500, {{"message", "  "}}, QStringLiteral("HTTP 500")), op),
            QStringLiteral("Failed: HTTP 500"));
  EXPECT_EQ(panelErrorText(failureWith(500, {{"message", "m"}}, {}), op), QStringLiteral("m"));
  EXPECT_EQ(panelErrorText(failureWith(500, nullptr, {}), op),
            QStringLiteral("Failed: Network request failed"));
  EXPECT_EQ(panelErrorText(std::make_exception_ptr(PanelError(QStringLiteral("plain"))), op),
            QStringLiteral("plain"));
  EXPECT_EQ(panelErrorText(std::make_exception_ptr(std::runtime_error("bad")), op),
            QStringLiteral("Failed: bad"));
}

// The check works on the text of an error, so rewording the "Not logged in" messages or the
// failure's text form can break the recognition.
TEST(PanelErrorText, RecognisesExpiredLogins) {
  EXPECT_TRUE(isAuthExpiredError(QStringLiteral("TransportFailure [badResponse]: HTTP 403")));
  EXPECT_TRUE(isAuthExpiredError(QStringLiteral("Not logged in, unable to get user info")));
  EXPECT_FALSE(isAuthExpiredError(QStringLiteral("TransportFailure [badResponse]: HTTP 500")));
}

// Both providers have a value before anything is applied: a default status and no user info.
TEST(AccountProviders, PlanValidityReachesItsProvider) {
  ProviderContainer container;
  EXPECT_EQ(container.read(planStatusProvider), PlanStatus{});
  EXPECT_EQ(container.read(userInfoProvider), std::nullopt);
  SubscribeInfo info;
  info.plan.id = 5;
  applyPlanValidity(container, info);
  EXPECT_TRUE(container.read(planStatusProvider).valid);
  // The subscription is stored in a separate step here; the check above concerns only the plan
  // status.
  container.notifier(subscribeInfoProvider).setState(info);
  EXPECT_EQ(container.read(subscribeInfoProvider), info);
}
