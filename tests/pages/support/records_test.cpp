/*
 * Feeds small JSON snippets and plain values to the support records and helpers, and pins down
 * what they accept, convert or refuse. The tests share no fixture, and nothing here talks to a
 * panel. Several tables pair the values on either side of a limit, so a shifted boundary shows up
 * at once. Some fields convert a wrong type while others throw, and callers depend on which is
 * which.
 */
#include <gtest/gtest.h>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/support/commission_amount.h"
#include "pages/support/invite_link.h"
#include "pages/support/invite_records.h"
#include "pages/support/more_links.h"
#include "pages/support/ticket.h"
#include "pages/support/traffic_log.h"
#include "panel_test_support.h"

// Ticket labels come from the message catalogue, so English is loaded before a label is compared.
TEST(SupportRecords, TicketReadsLeniently) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  // A fractional id is cut, not rounded: 12.7 becomes 12. Level 3 and status -1 lie outside the
  // known values, so their labels fall back to Unknown.
  const Ticket ticket = Json::parse(R"({"id": 12.7, "level": 3, "status": -1})").get<Ticket>();
  EXPECT_EQ(ticket.id, 12);
  EXPECT_FALSE(ticket.messages);
  EXPECT_EQ(ticketLevelLabel(ticket), QStringLiteral("Unknown"));
  EXPECT_EQ(ticketStatusLabel(ticket), QStringLiteral("Unknown"));
  EXPECT_FALSE(ticket.isOpen());
  EXPECT_TRUE(Json(ticket)["message"].is_null());
  // One id given as text fails the whole list, although the first ticket is well formed.
  EXPECT_THROW(ticketsFromJson(Json::parse(R"([{"id": 1}, {"id": "2"}])")), Json::exception);
}

TEST(SupportRecords, TrafficBytesAndRate) {
  // 1048575 is one byte short of a megabyte, so it stays in KB and its two decimals round up to
  // 1024.00. GB is the largest unit: 5 << 40 bytes reads 5120.00 GB.
  const std::pair<qint64, const char*> cases[] = {{0, "0 B"},
                                                  {1023, "1023 B"},
                                                  {1024, "1.00 KB"},
                                                  {1536, "1.50 KB"},
                                                  {1048575, "1024.00 KB"},
                                                  {1073741824, "1.00 GB"},
                                                  {5LL << 40, "5120.00 GB"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(formatTrafficBytes(bytes), text) << bytes;
  // A missing rate reads as the text 1.0, while a rate sent as a number throws.
  EXPECT_EQ(Json::parse(R"({"u": 1})").get<TrafficLog>().serverRate, QStringLiteral("1.0"));
  EXPECT_THROW(Json::parse(R"({"server_rate": 1.5})").get<TrafficLog>(), Json::exception);
}

TEST(SupportRecords, InviteRecordsLenientAndStrictFields) {
  // These two amounts differ in what they take: text holding a number is converted, a fraction
  // falls back to 0. A missing trade number becomes an empty string.
  const auto record =
      CommissionRecord::fromJson(Json::parse(R"({"get_amount": "150", "order_amount": 1.5})"));
  EXPECT_EQ(record.getAmount, 150);
  EXPECT_EQ(record.orderAmount, 0);
  EXPECT_TRUE(record.tradeNo.isEmpty());
  // Here true counts as status 1 and 2.9 is cut to 2. An index past the two figures sent gives 0.
  const auto data = InviteCodeResponse::fromJson(
      Json::parse(R"({"codes": [{"code": "AB", "status": true}], "stat": [1, 2.9]})"));
  EXPECT_EQ(data.codes[0].status, 1);
  EXPECT_EQ(data.statAt(1), 2);
  EXPECT_EQ(data.statAt(3), 0);
  EXPECT_THROW(InviteCode::fromJson(Json::parse(R"({"code": 5})")), Json::exception);
  EXPECT_EQ(InviteCodeResponse::fromJson(data.toJson()), data);
}

TEST(SupportRecords, InviteLinks) {
  const QString code = QStringLiteral("C0DE");
  // A configured prefix wins and simply gets the code appended. Otherwise the API address keeps
  // only scheme, host and a port that isn't the default, so :443 goes and :8080 stays. With no
  // address the bare code is the link.
  const std::tuple<QString, std::optional<QString>, QString> cases[] = {
      {"https://x.test/i?c=", "https://api.test/api/v1", "https://x.test/i?c=C0DE"},
      {"", "https://api.test:443/api/v1", "https://api.test/#/register?code=C0DE"},
      {"", "http://api.test:8080/api/v1?x=1", "http://api.test:8080/#/register?code=C0DE"},
      {"", std::nullopt, "C0DE"},
      {"", "", "C0DE"},
  };
  for (const auto& [configured, base, link] : cases)
    EXPECT_EQ(buildInviteLink(configured, base, code), link) << base.value_or("none").toStdString();
  // The leading dots are dropped and slashes turn into underscores, so the code can't point to
  // another folder.
  EXPECT_EQ(inviteQrFileName(QStringLiteral("../../etc/x")),
            QStringLiteral("invite_code__.._etc_x.png"));
  EXPECT_EQ(inviteQrFileName(QStringLiteral("AB12")), QStringLiteral("invite_code_AB12.png"));
}

TEST(SupportRecords, TransferAmountsAreExactCents) {
  // A third decimal is refused, not rounded, and so are zero, signs and exponents. 99999999999999
  // would be 9999999999999900 cents, which still fits qint64, so its refusal comes from a limit
  // below overflow.
  const std::pair<const char*, std::optional<qint64>> cases[] = {
      {"10.01", 1001}, {" 10.1 ", 1010}, {"10", 1000}, {"10.", 1000}, {"10.005", {}},
      {"nan", {}},     {"inf", {}},      {"-5", {}},   {"0", {}},     {"0.00", {}},
      {"1e3", {}},     {"", {}},         {"0.01", 1},  {"+1", {}},    {"99999999999999", {}}};
  for (const auto& [text, cents] : cases) EXPECT_EQ(parseTransferCents(text), cents) << text;
}

TEST(SupportRecords, MoreLinksDocumentAndColumns) {
  const Json document = Json::parse(
      R"({"groups": [{"name": "G", "list": [{"text": "a", "icon": "", "link": "https://a.test"},
          {"text": "b", "icon": "", "link": "https://b.test", "needConnected": true}]}]})");
  // The link that needs a connection is parsed but left out of the listed ones, hence one of two.
  const auto config = moreLinksConfigOf(document);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->groups[0].listedLinks().size(), 1);
  EXPECT_FALSE(moreLinksConfigOf(Json::parse(R"({"groups": [{"name": "G"}]})")));
  EXPECT_FALSE(moreLinksConfigOf(
      Json::parse(R"({"groups": [{"name": "G", "list": [{"text": "a", "link": "x"}]}]})")));
  // The limits belong to the narrower side: 380 still has 3 columns and 381 has 4, as 600 has 4
  // and 601 has 5.
  for (const auto& [width, columns] :
       {std::pair{380, 3}, {381, 4}, {600, 4}, {601, 5}, {901, 7}, {1201, 8}})
    EXPECT_EQ(moreLinkColumns(width), columns) << width;
  // Only web and mail addresses may be opened; a local file, a script or a phone number is turned
  // down.
  for (const auto& [link, openable] : {std::pair{"https://a.test/x", true},
                                       {"http://a.test", true},
                                       {"mailto:a@b.test", true},
                                       {"file:///etc/passwd", false},
                                       {"javascript:alert(1)", false},
                                       {"tel:123", false}})
    EXPECT_EQ(isOpenableMoreLink(link), openable) << link;
}
