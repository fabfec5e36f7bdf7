/*
 * Checks which proxy name and test URL a choice leads to, and how the members of a group are then
 * ordered. The ProxySelection tests go from picking one text, to one group's own choice, to
 * following choices through nested groups. The GroupOrder tests sort hand-built groups, where a
 * member that is itself a group is ranked by the delay of the proxy it resolves to.
 */
#include <gtest/gtest.h>

#include "group_fixtures.h"
#include "model/group_order.h"
#include "model/proxy_selection.h"
#include "qt_printers.h"

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The first argument wins unless it is blank; then the list is searched in order, passing over
// absent and blank entries.
TEST(ProxySelection, FirstNonBlankTrimsAndFallsBack) {
  EXPECT_EQ(firstNonBlank(s("  a "), {s("b")}), s("a"));
  EXPECT_EQ(firstNonBlank(s("   "), {std::nullopt, s(" "), s(" b ")}), s("b"));
  EXPECT_EQ(firstNonBlank(std::nullopt, {}), QString());
}

// URLTest and Fallback put the core's now first and the stored choice second, while a Selector
// takes the stored choice first, so "Core" against "Stored" flips with the type.
TEST(ProxySelection, GroupSelectedProxyFollowsWhoChooses) {
  const struct {
    GroupType type;
    std::optional<QString> now;
    const char* stored;
    const char* expected;
  } cases[] = {
      {GroupType::URLTest, s(""), "Stored", "Stored"},
      {GroupType::URLTest, s("Core"), "Stored", "Core"},
      {GroupType::Fallback, std::nullopt, "Stored", "Stored"},
      {GroupType::Selector, s("Core"), "Stored", "Stored"},
      {GroupType::Selector, s("Core"), "", "Core"},
      {GroupType::LoadBalance, std::nullopt, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(groupSelectedProxy(group("G", c.type, {}, c.now), s(c.stored)), s(c.expected))
        << c.stored;
}

// A leads to B and on to X, and the URL is that of B, the group that uses X. A name that is no
// group, or a group without a choice, stands for itself.
TEST(ProxySelection, ResolvesThroughNestedGroups) {
  const QList<Group> groups = {
      group("A", GroupType::Selector, {member("B", "URLTest"), member("C", "URLTest")}),
      group("B", GroupType::URLTest, {member("X")}, s("X"), s("https://b.test")),
      group("C", GroupType::URLTest, {member("Y")}, s("Y")),
      group("Lonely", GroupType::Selector, {member("Z")}),
      // A cycle: D chooses E, E chooses D.
      group("D", GroupType::Selector, {member("E", "Selector")}, {}, s("https://d.test")),
      group("E", GroupType::Selector, {member("D", "Selector")}),
  };
  // D and E choose each other, so resolving must notice the repeat; the result is the starting
  // name D without a URL, although D has one.
  const QMap<QString, QString> selected = {{s("A"), s("B")}, {s("D"), s("E")}, {s("E"), s("D")}};
  const struct {
    const char* name;
    QMap<QString, QString> selected;
    SelectedProxyState expected;
  } cases[] = {
      {"A", selected, {s("X"), true, s("https://b.test")}},
      {"A", {{s("A"), s("C")}}, {s("Y"), true, std::nullopt}},
      {"Lonely", {}, {s("Lonely"), true, std::nullopt}},
      {"HK-01", {}, {s("HK-01"), true, std::nullopt}},
      {"", {}, {s(""), false, std::nullopt}},
      {"D", selected, {s("D"), true, std::nullopt}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolveSelectedProxy(s(c.name), groups, c.selected), c.expected) << c.name;
}

QList<QString> names(const Group& g) {
  QList<QString> out;
  for (const Proxy& p : g.all) out.append(p.name);
  return out;
}

TEST(GroupOrder, SortsByNameOrKeepsTheCoreOrder) {
  const QList<Group> groups = {
      group("G", GroupType::Selector, {member("b"), member("B"), member("a1"), member("a")})};
  EXPECT_EQ(names(sortGroupProxies(s("u"), {}, groups, {}, ProxiesSortType::none)[0]),
            (QList<QString>{s("b"), s("B"), s("a1"), s("a")}));
  // Names compare by character code: "B" is 66 and "a" is 97, so the capital leads.
  EXPECT_EQ(names(sortGroupProxies(s("u"), {}, groups, {}, ProxiesSortType::name)[0]),
            (QList<QString>{s("B"), s("a"), s("a1"), s("b")}));
}

// Delays above 0 rank by size, 0 counts as untested just like a missing entry, and a negative
// value counts as failed.
TEST(GroupOrder, SortsMeasuredThenUntestedThenFailed) {
  const QList<Group> groups = {
      group("G", GroupType::Selector,
            {member("p120"), member("p0"), member("pFail"), member("p35"), member("pNone")})};
  const DelayMap delays = {{s("https://default.test"),
                            {{s("p120"), 120}, {s("p0"), 0}, {s("pFail"), -1}, {s("p35"), 35}}}};
  const QList<QString> sorted = names(
      sortGroupProxies(s("https://default.test"), delays, groups, {}, ProxiesSortType::delay)[0]);
  ASSERT_EQ(sorted.size(), 5);
  EXPECT_EQ(sorted[0], s("p35"));
  EXPECT_EQ(sorted[1], s("p120"));
  // Compared as a set because the order of the two untested members between themselves is left
  // open.
  EXPECT_EQ((QSet<QString>{sorted[2], sorted[3]}), (QSet<QString>{s("p0"), s("pNone")}));
  EXPECT_EQ(sorted[4], s("pFail"));
}

TEST(GroupOrder, NestedGroupSortsByTheDelayOfTheProxyItUses) {
  // Auto (with its own URL) uses P; NoUrl (without one) uses Q, looked up under G's URL.
  const QList<Group> groups = {
      group("G", GroupType::Selector,
            {member("Slow"), member("Auto", "URLTest"), member("NoUrl", "URLTest")}, {},
            s("https://g.test")),
      group("Auto", GroupType::URLTest, {member("P")}, s("P"), s("https://auto.test")),
      group("NoUrl", GroupType::URLTest, {member("Q")}, s("Q")),
  };
  // P has 50 under Auto's URL and 900 under G's; taking the wrong one would put Auto last instead
  // of first. The delays ranked are 50, 80 and 300.
  const DelayMap delays = {{s("https://auto.test"), {{s("P"), 50}}},
                           {s("https://g.test"), {{s("Slow"), 300}, {s("Q"), 80}, {s("P"), 900}}}};
  const auto sorted =
      sortGroupProxies(s("https://default.test"), delays, groups, {}, ProxiesSortType::delay);
  EXPECT_EQ(names(sorted[0]), (QList<QString>{s("Auto"), s("NoUrl"), s("Slow")}));
  EXPECT_EQ(sorted[1], groups[1]);
}

}  // namespace
