/*
 * Checks the dashboard's calculations on plain values: run time and rates, group and node choice,
 * plan state, host extraction, tile heights and link opening. The larger tests run a table of
 * inputs through one function and stream the row's name or text into the failure message. The
 * helpers group() and subscription() build model values with just the fields the functions need.
 * The current time is passed in and links go to a recording opener, so no result depends on the
 * real clock or a browser.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "controls/external_link.h"
#include "l10n/message_catalogue.h"
#include "model/traffic_show.h"
#include "pages/proxy/campus_host_extraction.h"
#include "pages/proxy/connect_controls.h"
#include "pages/proxy/dashboard_subscription_summary.h"
#include "pages/proxy/dashboard_texts.h"
#include "pages/proxy/node_selection_summary.h"
#include "pages/proxy/quick_switch_card.h"
#include "test_support.h"

namespace {

constexpr qint64 kDay = 24 * 60 * 60;
constexpr qint64 kGiB = 1LL << 30;

TEST(DashboardTexts, RunTime) {
  // Milliseconds are cut, not rounded, so 999 still reads as zero. 3'723'000 ms is 3723 s, which
  // is 1 h, 2 min and 3 s. 359'999'999 ms is the last millisecond of 99:59:59, and from 100 hours
  // on the text stays there.
  const std::pair<qint64, const char*> cases[] = {{0, "00:00:00"},
                                                  {3'723'000, "01:02:03"},
                                                  {359'999'999, "99:59:59"},
                                                  {360'000'000, "99:59:59"},
                                                  {999, "00:00:00"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(formatRunTime(ms), QLatin1String(text)) << ms;
}

TEST(DashboardTexts, EffectiveWidthAndWideFlag) {
  // A first width of 0 falls back to the second, and if both are 0 the result is 800. The limit
  // for wide is exclusive: 800 itself is narrow and 800.5 is wide, so the fallback gives the
  // narrow layout.
  EXPECT_EQ(dashboardEffectiveWidth(0, 0), 800);
  EXPECT_FALSE(isWideDashboard(dashboardEffectiveWidth(0, 0)));
  EXPECT_EQ(dashboardEffectiveWidth(0, 1200), 1200);
  EXPECT_EQ(dashboardEffectiveWidth(640, 1200), 640);
  EXPECT_FALSE(isWideDashboard(800));
  EXPECT_TRUE(isWideDashboard(800.5));
}

// The pill shows the difference of the two newest samples; the tray the newest sample itself.
TEST(DashboardTexts, PillRateIsTheDifferenceOfTheTwoNewestSamples) {
  // With fewer than two samples there is no difference to take, so the rate is zero, even when the
  // only sample is 4096.
  EXPECT_EQ(sampleDifference(CappedList<Traffic>(30)), Traffic{});
  EXPECT_EQ(sampleDifference(CappedList<Traffic>(30).added(Traffic{4096, 4096})), Traffic{});
  // Traffic lists up before down. Down rises from 1024 to 2560, a difference of 1536 bytes or 1.5
  // KB. Up falls from 3072 to 1024, and the negative difference is shown as 0. The tray text uses
  // the newest sample alone: 1024 up is 1 KB, and 2560 down is 2.5 KB, rounded to 3.
  const CappedList<Traffic> samples =
      CappedList<Traffic>(30).added(Traffic{3072, 1024}).added(Traffic{1024, 2560});
  const Traffic rate = sampleDifference(samples);
  EXPECT_EQ(compactRatePart(rate.down), QStringLiteral("1.5KB/s"));
  EXPECT_EQ(compactRatePart(rate.up), QStringLiteral("0B/s"));
  EXPECT_EQ(trafficRateText(newestTraffic(samples)), QStringLiteral("1 KB/s \n 3 KB/s"));
  const std::pair<double, const char*> compact[] = {
      {0, "0B/s"}, {1023, "1023B/s"}, {1024, "1KB/s"}, {1536, "1.5KB/s"}, {1048576, "1MB/s"}};
  for (const auto& [bytes, text] : compact)
    EXPECT_EQ(compactRatePart(Number(bytes)), QLatin1String(text)) << bytes;
  // The tray rounds to whole units, so 1536 bytes read as 2 KB/s where the pill keeps the decimal.
  // Both change unit at 1024, not at 1000.
  const std::pair<double, const char*> tray[] = {
      {0, "0 B/s"}, {1023, "1023 B/s"}, {1024, "1 KB/s"}, {1536, "2 KB/s"}, {1048576, "1 MB/s"}};
  for (const auto& [bytes, text] : tray)
    EXPECT_EQ(trafficRatePart(Number(bytes)), QLatin1String(text)) << bytes;
}

// A missing now and an empty one are different inputs: nullopt means the group names no current
// member, while an empty string is a name without text.
Group group(const QString& name, QStringList members, GroupType type = GroupType::Selector,
            std::optional<QString> now = std::nullopt) {
  Group g;
  g.name = name;
  g.type = type;
  g.now = std::move(now);
  for (const QString& member : members) g.all.append(Proxy{member, QStringLiteral("ss"), {}});
  return g;
}

TEST(NodeSelection, ChosenGroupFollowsGlobalLookingNames) {
  // The first group is taken unless another one has a global-looking name. That match ignores case
  // and accepts the word inside a longer name, as in "my global", but not a shortened one such as
  // "GLOB".
  EXPECT_EQ(chosenGroupName({}), std::nullopt);
  EXPECT_EQ(chosenGroupName({group("Proxy", {}), group("Auto", {})}), QStringLiteral("Proxy"));
  EXPECT_EQ(chosenGroupName({group("Proxy", {}), group("my global", {})}),
            QStringLiteral("my global"));
  EXPECT_TRUE(isGlobalGroupName(QStringLiteral("GLOBAL")));
  EXPECT_FALSE(isGlobalGroupName(QStringLiteral("GLOB")));
}

TEST(NodeSelection, SecondLine) {
  const PlanStatus valid{true, std::nullopt};
  const PlanStatus invalid{false, QStringLiteral("expired plan")};
  const QList<Group> current{group("Proxy", {"Tokyo", "Auto"})};
  // The selected name is looked up in this list, not in the members of the current group: "Fall"
  // is no member of "Proxy" and still resolves to Kobe. "Idle" has an empty current member, so its
  // line is the bare name without an arrow.
  const QList<Group> groups{group("Proxy", {"Tokyo", "Auto"}),
                            group("Auto", {"Osaka"}, GroupType::URLTest, QStringLiteral("Osaka")),
                            group("Fall", {"Kobe"}, GroupType::Fallback, QStringLiteral("Kobe")),
                            group("Idle", {"Nara"}, GroupType::URLTest, QString())};
  struct Case {
    QList<Group> current;
    bool usable;
    PlanStatus plan;
    std::optional<QString> selected;
    bool canOpen;
    QString line;
    std::optional<QString> delayProxy;
  };
  // Without groups, a false usable flag blocks opening, and the line gives the plan's own reason
  // if it has one, otherwise the general message. With the flag set, or with a group that has no
  // members, the line asks for an update and opening is allowed. Once there are members, an empty
  // and a missing selection both read as no nodes available, and even the invalid plan's text no
  // longer appears.
  const QList<Case> cases = {
      {{}, false, invalid, {}, false, QStringLiteral("expired plan"), {}},
      {{}, false, PlanStatus{}, {}, false, appMessages().invalidSubscription(), {}},
      {{}, true, PlanStatus{}, {}, true, appMessages().clickToUpdateNodes(), {}},
      {{group("Empty", {})}, false, valid, {}, true, appMessages().clickToUpdateNodes(), {}},
      {current, false, valid, QStringLiteral("Tokyo"), true, QStringLiteral("Tokyo"),
       QStringLiteral("Tokyo")},
      {current, false, invalid, QString(), true, appMessages().noNodesAvailable(), {}},
      {current, false, valid, std::nullopt, true, appMessages().noNodesAvailable(), {}},
      {current, false, valid, QStringLiteral("Auto"), true, QStringLiteral("自动选择 → Osaka"),
       QStringLiteral("Auto")},
      {current, false, valid, QStringLiteral("Fall"), true, QStringLiteral("故障转移 → Kobe"),
       QStringLiteral("Fall")},
      {current, false, valid, QStringLiteral("Idle"), true, QStringLiteral("Idle"),
       QStringLiteral("Idle")},
  };
  for (const Case& c : cases) {
    const NodeSelectionSummary summary =
        NodeSelectionSummary::of(c.current, groups, c.usable, c.plan, c.selected);
    EXPECT_EQ(summary.canOpen, c.canOpen) << c.line.toStdString();
    EXPECT_EQ(summary.secondLine, c.line);
    // The delay is looked up under the selected name itself, not the member it resolves to: "Auto"
    // here, although the line shows Osaka.
    EXPECT_EQ(summary.delayProxy, c.delayProxy) << c.line.toStdString();
  }
}

TEST(NodeSelection, DelayColourBands) {
  // A missing, zero or negative delay has no colour. The bands include their lower bound: 1 to 99,
  // 100 to 199, and from 200 on.
  EXPECT_EQ(delayBadgeColor(std::nullopt), std::nullopt);
  EXPECT_EQ(delayBadgeColor(0), std::nullopt);
  EXPECT_EQ(delayBadgeColor(-1), std::nullopt);
  EXPECT_EQ(delayBadgeColor(1), QColor(0x4CAF50));
  EXPECT_EQ(delayBadgeColor(99), QColor(0x4CAF50));
  EXPECT_EQ(delayBadgeColor(100), QColor(0xFF9800));
  EXPECT_EQ(delayBadgeColor(199), QColor(0xFF9800));
  EXPECT_EQ(delayBadgeColor(200), QColor(0xF44336));
}

TEST(ConnectControls, FirstRealProxyComparesNamesExactly) {
  // DIRECT and REJECT in capitals are skipped, while "direct" in lower case passes as a proxy of
  // its own. A group with nothing else, or with no members, gives nullopt.
  EXPECT_EQ(firstRealProxyOf(group("GLOBAL", {"REJECT", "Tokyo"})), QStringLiteral("Tokyo"));
  EXPECT_EQ(firstRealProxyOf(group("GLOBAL", {"DIRECT", "REJECT"})), std::nullopt);
  EXPECT_EQ(firstRealProxyOf(group("GLOBAL", {"direct"})), QStringLiteral("direct"));
  EXPECT_EQ(firstRealProxyOf(group("GLOBAL", {})), std::nullopt);
}

SubscribeInfo subscription(qint64 planId, std::optional<qint64> expiredAt, qint64 used,
                           qint64 total, std::optional<qint64> resetDay = std::nullopt) {
  SubscribeInfo info;
  info.plan.id = planId;
  info.expiredAt = expiredAt;
  // The second half is what remains after the first, so the sum is exact for odd values too: 9001
  // becomes 4500 and 4501.
  info.u = used / 2;
  info.d = used - used / 2;
  info.transferEnable = total;
  info.resetDay = resetDay;
  return info;
}

TEST(SubscriptionCard, States) {
  // Noon leaves room on both sides: 30 times 24 hours later is still 31 March if daylight saving
  // moves the clock by an hour, and one hour earlier is still the same day.
  const qint64 now = QDateTime(QDate(2025, 3, 1), QTime(12, 0)).toSecsSinceEpoch();
  const qint64 in30 = now + 30 * kDay;
  struct Case {
    const char* name;
    std::optional<SubscribeInfo> info;
    QString expiry;
    bool alert;
    QString percent;
    UsageTone tone;
    bool showAction;
    QString label;
    PlanActionStyle style;
    bool resetLine;
  };
  // Plan id 0 is treated like no plan and offers a purchase, even with an end date. The 80 % row
  // has a reset day and offers the reset package; the 79 % row has none and offers renewal. With
  // three days left the button counts down and there is no reset line, although a reset day is
  // set. An end one hour ago reads as expired today, three days ago as already expired. Without an
  // end date the expiry is flagged but no action is shown.
  const QList<Case> cases = {
      {"none", std::nullopt, appMessages().noExpired(), true, QStringLiteral("0%"),
       UsageTone::primary, true, appMessages().buyPlan(), PlanActionStyle::filledPrimary, false},
      {"plan 0", subscription(0, in30, 0, 10 * kGiB), QStringLiteral("2025-03-31"), false,
       QStringLiteral("0%"), UsageTone::primary, true, appMessages().buyPlan(),
       PlanActionStyle::filledPrimary, false},
      {"80 %", subscription(3, in30, 8 * kGiB, 10 * kGiB, 5), QStringLiteral("2025-03-31"), false,
       QStringLiteral("80%"), UsageTone::warning, true, appMessages().buyResetPackage(),
       PlanActionStyle::filledPrimary, true},
      {"79 %", subscription(3, in30, 79 * kGiB, 100 * kGiB), QStringLiteral("2025-03-31"), false,
       QStringLiteral("79%"), UsageTone::warning, true, appMessages().renewPlan(),
       PlanActionStyle::outlined, false},
      {"3 days", subscription(3, now + 3 * kDay, 0, kGiB, 5), QStringLiteral("2025-03-04"), true,
       QStringLiteral("0%"), UsageTone::primary, true, appMessages().remainingDaysPrefix(3),
       PlanActionStyle::filledError, false},
      {"earlier today", subscription(3, now - 3600, 0, kGiB), appMessages().expired(), true,
       QStringLiteral("0%"), UsageTone::primary, true, appMessages().todayExpired(),
       PlanActionStyle::filledError, false},
      {"expired", subscription(3, now - 3 * kDay, 0, kGiB), appMessages().expired(), true,
       QStringLiteral("0%"), UsageTone::primary, true, appMessages().alreadyExpired(),
       PlanActionStyle::filledError, false},
      {"no expiry", subscription(3, std::nullopt, 95 * kGiB, 100 * kGiB), appMessages().noExpired(),
       true, QStringLiteral("95%"), UsageTone::error, false, appMessages().renewPlan(),
       PlanActionStyle::outlined, false},
  };
  for (const Case& c : cases) {
    const auto s = DashboardSubscriptionSummary::of(c.info, now);
    EXPECT_EQ(s.expiry, c.expiry) << c.name;
    EXPECT_EQ(s.expiryAlert, c.alert) << c.name;
    EXPECT_EQ(s.percent, c.percent) << c.name;
    EXPECT_EQ(s.tone, c.tone) << c.name;
    EXPECT_EQ(s.showAction, c.showAction) << c.name;
    // Label and style matter only while the action is shown, so they are not compared for the "no
    // expiry" row.
    if (c.showAction) {
      EXPECT_EQ(s.actionLabel, c.label) << c.name;
      EXPECT_EQ(s.actionStyle, c.style) << c.name;
    }
    EXPECT_EQ(s.resetLine.has_value(), c.resetLine) << c.name;
  }
  EXPECT_EQ(DashboardSubscriptionSummary::of(std::nullopt, now).usage,
            QStringLiteral("0.00 GB/0.00 GB"));
}

TEST(SubscriptionCard, UsageToneBoundaries) {
  const qint64 now = 1'700'000'000;
  // The upper bounds belong to the lower band: 7000 of 10000 is 70 % and still primary, 9000 is 90
  // % and still warning. 9001 is 90.01 % and already an error, so the exact share decides, not the
  // whole percentage that is displayed.
  const std::pair<qint64, UsageTone> cases[] = {
      {7000, UsageTone::primary}, {9000, UsageTone::warning}, {9001, UsageTone::error}};
  for (const auto& [used, tone] : cases)
    EXPECT_EQ(
        DashboardSubscriptionSummary::of(subscription(1, now + kDay * 30, used, 10000), now).tone,
        tone)
        << used;
}

TEST(CampusHosts, ExtractsServerHostsOfTheProxiesSection) {
  // The server above "proxies:" and the one under "rules:" are ignored, while an entry under
  // "proxy-groups:" still counts. Flow maps, block entries, quoted JSON keys and the "server =
  // host" form are all read. Literal IPv4 and IPv6 addresses are left out, and one.example, which
  // occurs twice, is returned once at its first position.
  const QString yaml = QStringLiteral(
      "port: 7890\n"
      "server: not.a.proxy\n"
      "proxies:\n"
      "  - {name: a, type: ss, server: one.example, port: 1}\n"
      "  - name: b\n"
      "    server: 'two.example' # comment\n"
      "  - {\"name\": \"c\", \"server\": \"three.example\", \"port\": 3}\n"
      "  - name = d, server = four.example\n"
      "  - {name: e, server: 1.2.3.4}\n"
      "  - {name: f, server: 2001:db8::1}\n"
      "  - {name: g, server: one.example}\n"
      "# a comment\n"
      "proxy-groups:\n"
      "  - {name: G, server: five.example}\n"
      "rules:\n"
      "  - server: six.example\n");
  EXPECT_EQ(
      extractProxyServerHosts(yaml),
      (QStringList{"one.example", "two.example", "three.example", "four.example", "five.example"}));
  EXPECT_TRUE(extractProxyServerHosts(QStringLiteral("rules:\n  - server: x.example\n")).isEmpty());
}

TEST(CampusHosts, CleanScalar) {
  // A closed pair of quotes ends the value and drops whatever follows, but an unclosed quote stays
  // part of the text. Unquoted text ends at a comma and loses its outer blanks. A "#" at the very
  // start is kept as text, not taken for a comment.
  const std::pair<const char*, const char*> cases[] = {{"'host.example' # note", "host.example"},
                                                       {"host.example,port: 1", "host.example"},
                                                       {"\"quoted.example\" x", "quoted.example"},
                                                       {"\"unclosed", "\"unclosed"},
                                                       {"#tag", "#tag"},
                                                       {"  plain  ", "plain"}};
  for (const auto& [text, clean] : cases)
    EXPECT_EQ(cleanYamlScalar(QString::fromUtf8(text)), QString::fromUtf8(clean)) << text;
}

TEST(FeatureTiles, TileHeight) {
  EXPECT_EQ(dashboardTileHeight(1), 80);
  EXPECT_EQ(dashboardTileHeight(2), 174);
  // The tile grows and shrinks with the scale, but the gap only shrinks: it stays 14 at 1.25 and
  // becomes 7 at 0.5.
  EXPECT_EQ(dashboardTileHeight(2, 1.25), 214);  // 2 × (100 + 14) − 14
  EXPECT_EQ(dashboardTileHeight(2, 0.5), 87);    // 2 × (40 + 7) − 7
  EXPECT_EQ(dashboardTileHeight(0), 0);
}

TEST(ExternalLinks, OnlyWebAndMailLinksOpen) {
  QList<QUrl> opened;
  // Returning true reports the link as opened. openExternalLink() has to refuse the other schemes,
  // and an address without a host, before it gets here, which is why only three urls are recorded
  // from nine cases.
  const UrlOpener record = [&](const QUrl& url) {
    opened << url;
    return true;
  };
  const std::pair<const char*, bool> cases[] = {{"https://example.com/a", true},
                                                {"http://example.com", true},
                                                {"mailto:help@example.com", true},
                                                {"file:///etc/passwd", false},
                                                {"javascript:alert(1)", false},
                                                {"smb://host/share", false},
                                                {"example.com/path", false},
                                                {"", false},
                                                {"https://", false}};
  for (const auto& [text, opens] : cases)
    EXPECT_EQ(openExternalLink(QString::fromUtf8(text), record), opens) << text;
  EXPECT_EQ(opened.size(), 3);

  QStringList errors;
  // Of these three calls the first is refused for its scheme, the second fails because its opener
  // returns false, and the third opens. Both kinds of failure report the same message, hence
  // exactly two errors.
  openBannerLink(
      QStringLiteral("file:///tmp/x"), [&](QString e) { errors << e; }, record);
  openBannerLink(
      QStringLiteral("https://ok.example"), [&](QString e) { errors << e; },
      [](const QUrl&) { return false; });
  openBannerLink(
      QStringLiteral("https://ok.example"), [&](QString e) { errors << e; }, record);
  EXPECT_EQ(errors, QStringList(2, appMessages().unableToOpenLink()));
}

}  // namespace
