/*
 * Checks how the records are read from JSON and written back. Tests parse literal text and compare
 * the record, and several then compare the dumped text, which pins the written keys and their
 * order. The common rules are that absent optional figures get a default, real numbers are cut
 * where the field is whole, and a wrong type or a missing required key throws Json::exception
 * instead of being patched over.
 */
#include <gtest/gtest.h>

#include "model/subscription_info.h"
#include "qt_printers.h"

namespace {

TEST(SubscriptionInfo, ReadsBothFormsWithMissingFiguresAsZero) {
  // 10.9 is cut to 10, not rounded; the absent download and the null expire both read as 0.
  const auto own =
      Json::parse(R"({"upload": 10.9, "total": 100, "expire": null})").get<SubscriptionInfo>();
  EXPECT_EQ(own, (SubscriptionInfo{10, 0, 100, 0}));
  EXPECT_EQ(Json(own).dump(), R"({"upload":10,"download":0,"total":100,"expire":0})");

  // The core's form has capitalised keys and a reader of its own, fromCoreJson; 2.5 is cut to 2
  // and the absent Total is 0.
  EXPECT_EQ(
      SubscriptionInfo::fromCoreJson(Json::parse(R"({"Upload": 1, "Download": 2.5, "Expire": 4})")),
      (SubscriptionInfo{1, 2, 0, 4}));
  // Only the capitalised keys are the core's.
  EXPECT_EQ(SubscriptionInfo::fromCoreJson(Json::parse(R"({"upload": 1, "download": 2})")),
            SubscriptionInfo{});
  EXPECT_THROW(SubscriptionInfo::fromCoreJson(Json::parse(R"({"Upload": "1"})")), Json::exception);
  EXPECT_EQ(textForm(SubscriptionInfo{1, 2, 3, 4}),
            QStringLiteral("SubscriptionInfo(upload: 1, download: 2, total: 3, expire: 4)"));
}

}  // namespace

#include "model/compute_groups_state.h"
#include "model/delay.h"
#include "model/external_provider.h"
#include "model/group.h"
#include "model/groups_state.h"
#include "model/tracker_info.h"
#include "model/traffic.h"
#include "model/traffic_show.h"

namespace {

TEST(Group, ReadsMissingKeysAsTheirDefaultsAndWritesEveryKey) {
  const auto group = Json::parse(R"({"type": "URLTest", "name": "Auto"})").get<Group>();
  EXPECT_EQ(group.icon, QString());
  EXPECT_TRUE(group.all.isEmpty());
  EXPECT_EQ(group.hidden, std::nullopt);
  // Absent values are written out as null, an empty list or an empty text, so the written record
  // shows every key whatever was read.
  EXPECT_EQ(
      Json(group).dump(),
      R"({"type":"URLTest","all":[],"now":null,"hidden":null,"testUrl":null,"icon":"","name":"Auto"})");

  const auto full = Json::parse(
      R"({"type": "Selector", "name": "G", "now": "A", "hidden": false,
          "all": [{"name": "A", "type": "Shadowsocks"}, {"name": "Auto", "type": "URLTest", "now": "B"}]})");
  const auto read = full.get<Group>();
  EXPECT_EQ(read.all[1],
            (Proxy{QStringLiteral("Auto"), QStringLiteral("URLTest"), QStringLiteral("B")}));
  EXPECT_EQ(Json(read).get<Group>(), read);
  EXPECT_EQ(textForm(read.all[0]), QStringLiteral("Proxy(name: A, type: Shadowsocks, now: null)"));
}

TEST(Group, RejectsMissingRequiredKeysAndUnknownTypes) {
  // In turn: no type, no name, a type that is not known, and a member lacking its own type.
  for (const char* text :
       {R"({"name": "G"})", R"({"type": "Selector"})", R"({"type": "select", "name": "G"})",
        R"({"type": "Selector", "name": "G", "all": [{"name": "A"}]})"})
    EXPECT_THROW(Json::parse(text).get<Group>(), Json::exception) << text;
}

TEST(ProxiesData, NeedsBothKeysAndTextNames) {
  const auto data =
      Json::parse(R"({"proxies": {"A": {"type": "Direct"}}, "all": ["A"]})").get<ProxiesData>();
  EXPECT_EQ(data.all, QList<QString>{QStringLiteral("A")});
  // Each entry of proxies stays raw JSON, read here by key, while a number among the names in all
  // is refused.
  EXPECT_EQ(data.proxies.value(QStringLiteral("A"))["type"], "Direct");
  EXPECT_THROW(Json::parse(R"({"proxies": {}})").get<ProxiesData>(), Json::exception);
  EXPECT_THROW(Json::parse(R"({"proxies": {}, "all": [1]})").get<ProxiesData>(), Json::exception);
}

TEST(Delay, CutsRealValuesAndKeepsAnAbsentOne) {
  EXPECT_EQ(Json::parse(R"({"name": "A", "url": "u", "value": 120.7})").get<Delay>().value, 120);
  // An absent delay stays absent, which keeps it apart from a delay of 0; the url, however, is
  // required.
  EXPECT_EQ(Json::parse(R"({"name": "A", "url": "u"})").get<Delay>().value, std::nullopt);
  EXPECT_THROW(Json::parse(R"({"name": "A"})").get<Delay>(), Json::exception);
}

TEST(Traffic, KeepsWholeAndRealNumbersAndComparesThemNumerically) {
  const auto traffic = Json::parse(R"({"up": 1024, "down": 1.5})").get<Traffic>();
  EXPECT_EQ(textForm(traffic), QStringLiteral("Traffic(up: 1024, down: 1.5)"));
  EXPECT_EQ(Json(traffic).dump(), R"({"up":1024,"down":1.5})");
  EXPECT_EQ(Json::parse("{}").get<Traffic>(), (Traffic{0, 0}));
  EXPECT_EQ((Traffic{2, 0}), (Traffic{2.0, 0}));
  // Equal values need equal hashes for hashed containers to find them, so whole 2 and real 2.0,
  // which compare equal, must hash alike.
  EXPECT_EQ(qHash(Traffic{2, 0}), qHash(Traffic{2.0, 0}));
  EXPECT_NE((Traffic{2, 0}), (Traffic{2.5, 0}));
  EXPECT_THROW(Json::parse(R"({"up": "1"})").get<Traffic>(), Json::exception);
}

// 1600 / 1024 is 1.56, shown rounded as 2 KB. TB is the last unit, so 1024 to the fifth power
// stays 1024 TB instead of moving up.
TEST(TrafficShow, PicksTheUnitByPowersOf1024) {
  const struct {
    double bytes;
    const char* text;
  } cases[] = {{0, "0 B"},
               {1023, "1023 B"},
               {1600, "2 KB"},
               {1024.0 * 1024, "1 MB"},
               {1024.0 * 1024 * 1024 * 1024 * 1024, "1024 TB"},
               {1024.0 * 1024 * 1024 * 1024 * 1024 * 4, "4096 TB"}};
  for (const auto& c : cases)
    EXPECT_EQ(trafficShowText(trafficShowOf(c.bytes)), QString::fromLatin1(c.text)) << c.bytes;
  // The unit carries its own leading space, so the shown text is value and unit joined.
  EXPECT_EQ(trafficShowOf(1600), (TrafficShow{QStringLiteral("2"), QStringLiteral(" KB")}));
}

TEST(ExternalProvider, ReadsTheCoreFormAndWritesTheAppsOwn) {
  const auto provider = Json::parse(R"({"name": "p", "type": "Proxy", "count": 12.9,
      "subscription-info": {"Upload": 5, "Total": 9},
      "vehicle-type": "HTTP", "update-at": "2024-03-01T08:30:00.250Z"})")
                            .get<ExternalProvider>();
  EXPECT_EQ(provider.count, 12);
  // Upload and Total come from the core's capitalised keys; writing below uses the app's lowercase
  // ones.
  EXPECT_EQ(provider.subscriptionInfo, (SubscriptionInfo{5, 0, 9, 0}));
  EXPECT_EQ(provider.path, std::nullopt);
  EXPECT_EQ(Json(provider).dump(),
            R"({"name":"p","type":"Proxy","path":null,"count":12,)"
            R"("subscription-info":{"upload":5,"download":0,"total":9,"expire":0},)"
            R"("vehicle-type":"HTTP","update-at":"2024-03-01T08:30:00.250Z"})");
  EXPECT_TRUE(textForm(provider).endsWith(QStringLiteral("updateAt: 2024-03-01T08:30:00.250Z)")));

  const auto lower = Json::parse(R"({"name": "p", "type": "Rule", "count": 1,
      "subscription-info": {"upload": 5}, "vehicle-type": "File", "update-at": "2024-03-01T08:30:00Z"})")
                         .get<ExternalProvider>();
  // The lowercase upload of 5 is not a key of the core's form, so it is ignored and all figures
  // stay 0.
  EXPECT_EQ(lower.subscriptionInfo, SubscriptionInfo{});
  EXPECT_THROW(Json::parse(R"({"name": "p", "type": "Rule", "count": 1, "vehicle-type": "File",
      "update-at": "yesterday"})")
                   .get<ExternalProvider>(),
               Json::exception);
}

TEST(TrackerInfo, ReadsTheCoreRecordWithLenientMetadata) {
  const auto info =
      Json::parse(R"({"id": "c1", "upload": 10.5, "start": "2024-03-01T08:30:00.123456789+08:00",
      "metadata": {"host": "example.org", "dnsMode": "fake-ip", "destinationPort": "443"},
      "chains": ["HK-01", "Proxy"], "rule": "Match", "rulePayload": ""})")
          .get<TrackerInfo>();
  EXPECT_EQ(info.upload, 10);
  EXPECT_EQ(info.download, 0);
  EXPECT_EQ(info.metadata.dnsMode, DnsMode::fakeIp);
  EXPECT_EQ(info.metadata.uid, 0);
  EXPECT_TRUE(info.metadata.sourceGeoIP.isEmpty());
  EXPECT_EQ(info.downloadSpeed, std::nullopt);
  // 08:30 at +08:00 is 00:30 UTC, and the nine fraction digits are cut to milliseconds, .123.
  EXPECT_EQ(info.start,
            QDateTime::fromString(QStringLiteral("2024-03-01T00:30:00.123Z"), Qt::ISODateWithMs));
  EXPECT_EQ(Json(info).get<TrackerInfo>(), info);

  // Leniency covers absent fields, not a dnsMode outside the known values, and the metadata object
  // itself must be there.
  EXPECT_THROW(Json::parse(R"({"dnsMode": "magic"})").get<Metadata>(), Json::exception);
  EXPECT_THROW(Json::parse(R"({"id": "c1", "start": "2024-03-01T08:30:00Z", "chains": [],
      "rule": "", "rulePayload": ""})")
                   .get<TrackerInfo>(),
               Json::exception);
}

}  // namespace
