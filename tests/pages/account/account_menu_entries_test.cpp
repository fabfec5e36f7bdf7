/*
 * Checks the plain rules behind the account menu and its content links, with no window or panel.
 * Tables pair an input with the expected result, and a loop runs each table. Menu cases go through
 * configOf, which turns a few JSON keys into a full RemoteConfig, so a case names just the
 * settings it is about.
 */
#include <gtest/gtest.h>

#include "controls/content_links.h"
#include "pages/account/account_menu_entries.h"
#include "panel_test_support.h"

namespace {

using E = AccountMenuEntry;

// A valid configuration document with the given keys over empty required ones.
RemoteConfig configOf(const char* keys) {
  Json document = {{"host_source", ""},        {"Customer", ""},  {"crisp", ""},
                   {"InviteLink", ""},         {"UpdateUrl", ""}, {"hosts", Json::array()},
                   {"Carousel", Json::array()}};
  // update overwrites the empty defaults key by key, so the text passed in must hold a JSON
  // object; "{}" leaves the defaults as they are.
  document.update(*parseJson(keys));
  return RemoteConfig::fromJson(document).value();
}

TEST(AccountMenuEntries, OfferedEntriesFollowTheConfiguration) {
  struct Case {
    std::optional<RemoteConfig> config;
    bool mobile;
    QList<E> entries;
  };
  // Order counts, because the lists are compared whole. With no configuration, traffic details and
  // tickets are offered; with a configuration that leaves out their keys they are not, while
  // knowledge shows unless its key is 0. An exchange of 2 adds the gift card and 0 does not.
  const Case cases[] = {
      {std::nullopt,
       false,
       {E::orders, E::trafficDetail, E::tickets, E::invite, E::knowledge, E::changePassword}},
      {std::nullopt,
       true,
       {E::orders, E::trafficDetail, E::tickets, E::invite, E::knowledge, E::changePassword,
        E::tools}},
      {configOf("{}"), false, {E::orders, E::invite, E::knowledge, E::changePassword}},
      {configOf(R"({"TrafficDetails":1,"OnlineTicket":1,"KnowledgeCenter":0,"exchange":2,)"
                R"("crisp":"id","host_source":"https://example.com","Customer":"https://t.me/x"})"),
       false,
       {E::orders, E::trafficDetail, E::tickets, E::customerService, E::website, E::group,
        E::invite, E::giftCard, E::changePassword}},
      {configOf(R"({"TrafficDetails":0,"OnlineTicket":0,"exchange":0})"),
       false,
       {E::orders, E::invite, E::knowledge, E::changePassword}},
  };
  for (const Case& c : cases) EXPECT_EQ(offeredAccountMenuEntries(c.config, c.mobile), c.entries);
}

TEST(AccountMenuEntries, BadgesAndCommissionBalance) {
  // Counts of 0 and below give no badge at all rather than an empty text, and 99 is the last count
  // written out.
  const std::pair<int, std::optional<QString>> badges[] = {
      {-1, std::nullopt},           {0, std::nullopt},
      {7, QStringLiteral("7")},     {99, QStringLiteral("99")},
      {100, QStringLiteral("99+")}, {1000, QStringLiteral("99+")}};
  for (const auto& [count, text] : badges) EXPECT_EQ(menuBadgeText(count), text) << count;
  // Balances are in hundredths: 1250 gives 12.50, and 5 is padded to 0.05.
  EXPECT_EQ(formatCommissionBalance(1250, QStringLiteral("¥")), QStringLiteral("¥:12.50"));
  EXPECT_EQ(formatCommissionBalance(5, QStringLiteral("$")), QStringLiteral("$:0.05"));
}

TEST(ContentLinks, OnlyWebAndMailLinksOpenAndOnlyWebImagesLoad) {
  const struct {
    const char* url;
    bool opens;
    bool loads;
  } cases[] = {
      {"https://example.com/a", true, true},
      {"HTTP://example.com", true, true},
      {"mailto:help@example.com", true, false},
      {"file:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"tg://resolve?domain=x", false, false},
      {"data:image/png;base64,AAAA", false, false},
      {"relative/path.png", false, false},
      {"https://", false, false},
      {"mailto:", false, false},
  };
  for (const auto& c : cases) {
    // QUrl lower-cases the scheme, so the upper-case address counts as a web link too. A scheme
    // with nothing after it is refused.
    const QUrl url(QString::fromLatin1(c.url));
    EXPECT_EQ(isOpenableLink(url), c.opens) << c.url;
    EXPECT_EQ(isLoadableImage(url), c.loads) << c.url;
  }
}

}  // namespace
