/*
 * Pins how loosely typed JSON becomes typed store records, and how amounts and labels are worked
 * out for display. The value readers are tested alone first; the record tests then show where a
 * wrong type throws RecordReadError and where it turns into a default or an absent value. The
 * amount and label tests use values built by hand. Tests that expect catalogue texts load the
 * English messages before they read or format.
 */
#include <gtest/gtest.h>

#include <functional>

#include "l10n/app_locale.h"
#include "l10n/message_catalogue.h"
#include "pages/store/commerce_labels.h"
#include "pages/store/commerce_records.h"
#include "pages/store/json_value_readers.h"
#include "pages/store/record_read_error.h"
#include "pages/store/store_amounts.h"

namespace {

using Reader = std::function<QString(const Json*)>;

// Keeps an absent value apart from a real 0, which prints as "0".
QString shown(std::optional<qint64> value) {
  return value ? QString::number(*value) : QStringLiteral("absent");
}

struct ReaderCase {
  // A key of the readers map below; at() throws on a name that is not there, so a typo cannot pass
  // unnoticed.
  const char* reader;
  Json value;  // a discarded value stands for a missing key
  const char* expected;
};

TEST(ValueReaders, TurnEveryKindIntoTheFieldType) {
  using namespace json_value;
  // Each reader is wrapped to return text, so one table can hold integer, boolean and optional
  // results.
  const std::map<std::string, Reader> readers = {
      {"jsonToInt", [](const Json* v) { return QString::number(jsonToInt(v)); }},
      {"jsonToIntOrNull", [](const Json* v) { return shown(jsonToIntOrNull(v)); }},
      {"jsonToBool", [](const Json* v) { return QString(jsonToBool(v) ? "true" : "false"); }},
      {"coerceInt", [](const Json* v) { return QString::number(coerceInt(v)); }},
      {"coerceIntOrNull", [](const Json* v) { return shown(coerceIntOrNull(v)); }},
      {"coerceStringOrNull",
       [](const Json* v) { return coerceStringOrNull(v).value_or(QStringLiteral("absent")); }},
  };
  const Json missing = Json::value_t::discarded;
  // Fractions are cut toward zero: -19.9 gives -19. Text must hold a whole number, so "19.90"
  // gives 0, or absent from the OrNull form. The two families differ on booleans: true is 1 for
  // jsonToInt but unreadable for coerceInt. 9007199254740993 is 2^53 + 1, which a double cannot
  // hold, so integers must not pass through one. 1e300 and 2^64 - 1 do not fit qint64 and give 0.
  const std::vector<ReaderCase> cases = {
      {"jsonToInt", 1990, "1990"},
      {"jsonToInt", 19.9, "19"},
      {"jsonToInt", -19.9, "-19"},
      {"jsonToInt", true, "1"},
      {"jsonToInt", "1990", "1990"},
      {"jsonToInt", "19.90", "0"},
      {"jsonToInt", Json::array({1}), "0"},
      {"jsonToInt", missing, "0"},
      {"jsonToInt", 9007199254740993LL, "9007199254740993"},
      {"jsonToInt", 1e300, "0"},
      {"jsonToInt", 18446744073709551615ULL, "0"},
      {"jsonToIntOrNull", "19.90", "absent"},
      {"jsonToIntOrNull", false, "0"},
      {"jsonToIntOrNull", Json::object(), "absent"},
      {"jsonToIntOrNull", nullptr, "absent"},
      {"jsonToBool", 2, "true"},
      {"jsonToBool", 0.4, "false"},
      {"jsonToBool", -1.5, "true"},
      {"jsonToBool", "1", "false"},
      {"coerceInt", true, "0"},
      {"coerceInt", " 42 ", "42"},
      {"coerceIntOrNull", true, "absent"},
      {"coerceIntOrNull", 3.7, "3"},
      {"coerceStringOrNull", 2.5, "2.5"},
      {"coerceStringOrNull", 8817, "8817"},
      {"coerceStringOrNull", true, "true"},
      {"coerceStringOrNull", "x", "x"},
      {"coerceStringOrNull", missing, "absent"},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + " of " +
                 (c.value.is_discarded() ? "missing" : c.value.dump()));
    // A discarded value is the JSON library's marker for no value, so the missing case uses an
    // object without the key. A nullptr row differs: its key is present and holds JSON null.
    const Json object = c.value.is_discarded() ? Json::object() : Json{{"k", c.value}};
    EXPECT_EQ(readers.at(c.reader)(member(object, "k")).toStdString(), c.expected);
  }
}

// Starts from the id and name that planFromJson needs. update overwrites equal keys, so a test can
// also replace one of these two with a bad value.
Json planJson(Json extra) {
  Json plan = {{"id", 3}, {"name", "P"}};
  plan.update(extra);
  return plan;
}

TEST(CommerceRecords, PlanPricesAndFlagsReadLeniently) {
  EXPECT_EQ(planFromJson(planJson({{"month_price", "1990"}})).monthPrice, 1990);
  EXPECT_EQ(planFromJson(planJson({{"month_price", 19.9}})).monthPrice, 19);
  EXPECT_EQ(planFromJson(planJson({{"month_price", true}})).monthPrice, 1);
  // A price that cannot be read becomes absent, not 0, which would look like a free plan.
  EXPECT_EQ(planFromJson(planJson({{"month_price", "19.90"}})).monthPrice, std::nullopt);
  EXPECT_TRUE(planFromJson(planJson({{"show", 2}})).show);
  EXPECT_FALSE(planFromJson(planJson({{"show", "1"}})).show);
  EXPECT_FALSE(planFromJson(planJson({{"show", 0.4}})).show);
  EXPECT_EQ(planFromJson(planJson({{"id", true}})).id, 1);
  // A missing name throws, and so does a number where name or content expects text: the leniency
  // covers numbers and flags, not texts.
  EXPECT_THROW(planFromJson(Json{{"id", 1}}), RecordReadError);
  EXPECT_THROW(planFromJson(planJson({{"name", 5}})), RecordReadError);
  EXPECT_THROW(planFromJson(planJson({{"content", 5}})), RecordReadError);
}

// The plan fetch's answer: what the list refuses reads, and only a non-object is "Parse failed".
TEST(CommerceRecords, AFetchedPlanReadsWhateverItHolds) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  // The number 5 becomes the text "5" here, while planFromJson throws on it. renew also reads
  // differently from show above: 1 is true, but the 2 in the next plan is false.
  const Plan named = planDetailFromJson(Json{{"id", "3"}, {"name", 5}, {"renew", 1}});
  EXPECT_EQ(named.id, 3);
  EXPECT_EQ(named.name, QStringLiteral("5"));
  EXPECT_TRUE(named.renew);
  const Plan bare = planDetailFromJson(Json{{"content", 5}, {"renew", 2}, {"reset_price", "300"}});
  EXPECT_EQ(bare.name, QString());
  EXPECT_EQ(bare.transferEnable, 0);
  EXPECT_FALSE(bare.renew);
  EXPECT_EQ(bare.resetPrice, 300);
  // The placeholder name comes from the catalogue, so the messages must be loaded before this
  // call.
  const Plan failed = planDetailFromJson(Json::array());
  EXPECT_EQ(failed.name, QStringLiteral("Parse failed"));
  EXPECT_EQ(failed.id, 0);
}

TEST(CommerceRecords, OrderListIsStrictAndDetailLenient) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  const Json order = {{"trade_no", "T1"}, {"status", 0}, {"total_amount", 1500}};
  const OrderResponse read = orderResponseFromJson({{"data", {order}}});
  ASSERT_EQ(read.data.size(), 1);
  EXPECT_EQ(read.data[0].plan.name, QStringLiteral("Unknown plan"));
  Json textStatus = order;
  textStatus["status"] = "0";
  // The first order is valid; the second, with its status as text, makes the whole list fail
  // instead of being left out.
  EXPECT_THROW(orderResponseFromJson({{"data", {order, textStatus}}}), RecordReadError);
  EXPECT_EQ(orderDetailFromJson(textStatus).status, 0);
  Json namelessPlan = order;
  namelessPlan["plan"] = {{"id", 1}};
  EXPECT_THROW(orderResponseFromJson({{"data", {namelessPlan}}}), RecordReadError);
  // A plan without a name is dropped from the detail and the other fields are kept, where the list
  // throws for the same order.
  const OrderDetail detail = orderDetailFromJson(namelessPlan);
  EXPECT_EQ(detail.plan, std::nullopt);
  EXPECT_EQ(detail.totalAmount, 1500);

  // List entries are read one by one: "2" becomes 2, 3.7 is cut to 3, and "x" and null are left
  // out, giving 1, 2, 3 in the original order.
  Json lenient = {{"user_id", true}, {"surplus_order_ids", {1, "2", "x", nullptr, 3.7}}};
  EXPECT_EQ(orderDetailFromJson(lenient).userId, 0);
  EXPECT_EQ(orderDetailFromJson(lenient).surplusOrderIds, (QList<qint64>{1, 2, 3}));
  // Text is not split at its commas; a value that is not an array leaves the field absent.
  lenient["surplus_order_ids"] = "1,2";
  EXPECT_EQ(orderDetailFromJson(lenient).surplusOrderIds, std::nullopt);
  // The lenient detail still has a limit: a trade number that is not text throws.
  EXPECT_THROW(orderDetailFromJson({{"trade_no", 7}}), RecordReadError);
}

TEST(CommerceRecords, PaymentMethodsAndCoupons) {
  // The percentage stays text, so it can be shown just as it was received.
  EXPECT_EQ(paymentMethodFromJson({{"handling_fee_percent", 2.5}}).handlingFeePercent,
            QStringLiteral("2.5"));
  EXPECT_THROW(paymentMethodFromJson({{"name", 3}}), RecordReadError);
  // The numeric code becomes text, the text value becomes a number, and the text that is missing
  // from the JSON stays empty.
  EXPECT_EQ(couponFromJson({{"code", 8817}, {"type", 2}, {"value", "15"}}),
            (Coupon{QStringLiteral("8817"), QString(), 2, 15}));
  EXPECT_THROW(couponFromJson({{"code", "A"}, {"limit_plan_ids", "1"}}), RecordReadError);
}

TEST(StoreAmounts, StayInIntegerCents) {
  const QString yen = QStringLiteral("¥");
  EXPECT_EQ(formatAmount(1990, yen), QStringLiteral("¥19.90"));
  EXPECT_EQ(formatAmount(5, yen), QStringLiteral("¥0.05"));
  EXPECT_EQ(formatAmount(-150, yen), QStringLiteral("¥-1.50"));
  EXPECT_EQ(formatAmount(0, yen), QStringLiteral("¥0.00"));
  // Beyond 2^53 a double would lose the last cent.
  EXPECT_EQ(formatAmount(9007199254740993LL, yen), QStringLiteral("¥90071992547409.93"));
  // The smallest qint64 has no positive counterpart in that type, so simply negating it to print
  // the digits would overflow.
  EXPECT_EQ(formatAmount(std::numeric_limits<qint64>::min(), yen),
            QStringLiteral("¥-92233720368547758.08"));
  EXPECT_EQ(formatAmount(2, QStringLiteral("$")), QStringLiteral("$0.02"));

  // Type 2 takes a percentage off: 1000 × (100 - 15) / 100 = 850. The label gives the part still
  // to pay in tenths, so 85 percent reads 8.5 and 80 percent reads 8, without a trailing .0.
  const Coupon percent{QStringLiteral("C"), QStringLiteral("C"), 2, 15};
  EXPECT_EQ(discountedPrice(1000, percent), 850);
  EXPECT_EQ(couponLabel(percent, yen), QStringLiteral("8.5折"));
  EXPECT_EQ(couponLabel(Coupon{{}, {}, 2, 20}, yen), QStringLiteral("8折"));
  // 0.35 cents of a cent: 1 × 65 / 100 rounds to 1; 3 × 85 / 100 = 2.55 rounds to 3.
  EXPECT_EQ(discountedPrice(1, Coupon{{}, {}, 2, 35}), 1);
  EXPECT_EQ(discountedPrice(3, percent), 3);
  EXPECT_EQ(discountedPrice(10, Coupon{{}, {}, 2, 95}), 1);  // 0.5 rounds up
  // 1.15 × 100 is 114.999… in binary floating point; the integer form keeps 115.
  EXPECT_EQ(discountedPrice(115, Coupon{{}, {}, 2, 0}), 115);
  // Type 1 takes a fixed number of cents off. 300 - 500 would be negative, so the price stops at
  // 0.
  const Coupon fixed{{}, {}, 1, 500};
  EXPECT_EQ(couponLabel(fixed, yen), QStringLiteral("-¥5.00"));
  EXPECT_EQ(discountedPrice(300, fixed), 0);
  // A coupon type other than 1 and 2 leaves the price as it is and has an empty label.
  EXPECT_EQ(discountedPrice(300, Coupon{{}, {}, 3, 50}), 300);
  EXPECT_EQ(couponLabel(Coupon{{}, {}, 3, 50}, yen), QString());
  EXPECT_EQ(discountedPrice(300, std::nullopt), 300);
}

TEST(CommerceLabels, PeriodsAndStatuses) {
  loadMessages(*parseLocale(QStringLiteral("en")));
  EXPECT_EQ(orderPeriodLabel(QStringLiteral("half_year_price")), QStringLiteral("Half-yearly"));
  // An empty period and, below, a status of 7 get fallback texts instead of an empty label.
  EXPECT_EQ(orderPeriodLabel(QString()), QStringLiteral("Unknown period"));
  EXPECT_EQ(planPeriodLabel(QStringLiteral("reset_price")), QStringLiteral("Reset-traffic"));
  EXPECT_EQ(orderStatusLabel(0), QStringLiteral("Waiting payment"));
  EXPECT_EQ(orderStatusLabel(7), QStringLiteral("Unknown"));
}

}  // namespace
