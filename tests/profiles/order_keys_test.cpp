/*
 * Checks text keys that sort in list order, so that an item can be put between two others without
 * renumbering them. A key has an integer part, whose first letter sets its length, and an optional
 * fraction. Past either end the integer part counts up or down; between close neighbours the
 * fraction is extended with a digit near the middle.
 */
#include "profiles/order_keys.h"

#include <gtest/gtest.h>

#include "database_fixture.h"

namespace {

using Key = std::optional<QString>;

// The largest integer part: the head z takes 26 digits, and incrementing it gives no value.
QString z27() { return QString(27, u'z'); }

TEST(OrderKeys, KeysBetweenNeighbours) {
  // An empty a or b leaves that end open.
  struct Case {
    Key a;
    Key b;
    QString expected;
  };
  const QString smallest = QLatin1String(OrderKeys::kSmallestIntegerPart);
  // The digits run 0-9, A-Z, a-z, so V, at index 31 of 62, is the middle. Between a0 and a0V that
  // leaves G at 16, and between a0V and a1 it leaves l at 47. After az the count needs a longer
  // integer part, b00.
  const QList<Case> cases{
      {{}, {}, "a0"},       {"a0", {}, "a1"},         {{}, "a0", "Zz"},
      {"Zz", {}, "a0"},     {"az", {}, "b00"},        {{}, "b00", "az"},
      {{}, "Zz", "Zy"},     {"a0", "a1", "a0V"},      {"a0V", "a1", "a0l"},
      {"a0", "a0V", "a0G"}, {"a0", "a01", "a00V"},    {"a09", "a1", "a0a"},
      {"Zz", "a0", "ZzV"},  {z27(), {}, z27() + "V"}, {{}, smallest + "V", smallest + "G"},
      {"a1", "a3", "a2"},   {{}, "a0V", "a0"},  // b has a fraction: its integer part is below it
  };
  for (const Case& c : cases) {
    const QString key = OrderKeys::orderKeyBetween(c.a, c.b);
    EXPECT_EQ(key, c.expected) << c.a.value_or("none").toStdString() << " "
                               << c.b.value_or("none").toStdString();
    EXPECT_NO_THROW(OrderKeys::validateOrderKey(key));
  }
}

TEST(OrderKeys, RejectsBadKeysAndBounds) {
  struct Case {
    Key a;
    Key b;
    QString message;
  };
  // The key a10 is refused because its fraction ends in 0, and b0 because the head b needs two
  // digits.
  const QList<Case> cases{
      {"a0", "a0", "Second order key must be greater than the first: a0, a0"},
      {"a1", "a0", "Second order key must be greater than the first: a1, a0"},
      {"a10", {}, "Invalid order key: a10"},
      {"b0", {}, "Invalid order key: b0"},
      {"!0", {}, "Invalid order key head: !"},
      {{},
       QLatin1String(OrderKeys::kSmallestIntegerPart),
       "Invalid order key: A00000000000000000000000000"},
      {{}, "", "Invalid order key: "},
  };
  for (const Case& c : cases) {
    try {
      OrderKeys::orderKeyBetween(c.a, c.b);
      ADD_FAILURE() << "accepted " << c.message.toStdString();
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(QString::fromUtf8(error.what()), c.message);
    }
  }
  EXPECT_THROW(OrderKeys::incrementIntegerPart(QStringLiteral("b0")), std::invalid_argument);
  EXPECT_THROW(OrderKeys::midpointFraction(QStringLiteral("10"), std::nullopt),
               std::invalid_argument);
  // Running out of integer parts gives no value, whereas a malformed part throws.
  EXPECT_EQ(OrderKeys::decrementIntegerPart(QLatin1String(OrderKeys::kSmallestIntegerPart)),
            std::nullopt);
  EXPECT_EQ(OrderKeys::incrementIntegerPart(z27()), std::nullopt);
}

TEST(OrderKeys, AppendingCountsUpThroughTheDigitsAndHeads) {
  Key key;
  QStringList keys;
  for (int i = 0; i < 64; ++i) {
    key = OrderKeys::orderKeyBetween(key, std::nullopt);
    keys << *key;
  }
  EXPECT_EQ(keys.mid(0, 3), (QStringList{"a0", "a1", "a2"}));
  EXPECT_EQ(keys[9], QStringLiteral("a9"));
  EXPECT_EQ(keys[10], QStringLiteral("aA"));
  EXPECT_EQ(keys[61], QStringLiteral("az"));
  // The head a has 62 keys, a0 to az, so the 63rd moves on to b.
  EXPECT_EQ(keys.mid(62), (QStringList{"b00", "b01"}));
  for (qsizetype i = 1; i < keys.size(); ++i) EXPECT_LT(keys[i - 1], keys[i]);

  key = std::nullopt;
  // Prepending 100 times also uses up the 62 keys of one head.
  for (int i = 0; i < 100; ++i) {
    const QString before = OrderKeys::orderKeyBetween(std::nullopt, key);
    if (key) {
      EXPECT_LT(before, *key);
    }
    key = before;
  }
}

TEST(OrderKeys, RepeatedInsertsBetweenStayBetween) {
  const QString lower = QStringLiteral("a0");
  QString upper = QStringLiteral("a1");
  for (int i = 0; i < 200; ++i) {
    const QString key = OrderKeys::orderKeyBetween(lower, upper);
    ASSERT_LT(lower, key);
    ASSERT_LT(key, upper);
    ASSERT_NO_THROW(OrderKeys::validateOrderKey(key));
    // Each key becomes the next upper bound, so the gap keeps halving.
    upper = key;
  }
  EXPECT_GT(upper.size(), 20);  // the fraction grew, a digit every few steps
}

}  // namespace
