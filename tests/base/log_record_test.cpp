/*
 * Covers the Log record, with its text form, JSON, equality and hash, and CappedList, a list with
 * a maximum length. Adding to a CappedList returns a new list and leaves the old one as it was, so
 * the tests assign the result back or compare the two. Small fixed cases come first, then long
 * runs against a plain QList trimmed by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/capped_list.h"
#include "base/log.h"

namespace {

TEST(Log, TextFormNamesEveryField) {
  const Log log{LogLevel::info, QStringLiteral("[APP] hello"),
                QStringLiteral("2026-01-02 03:04:05")};
  EXPECT_EQ(
      textForm(log),
      QStringLiteral(
          "Log(logLevel: LogLevel.info, payload: [APP] hello, dateTime: 2026-01-02 03:04:05)"));
}

TEST(Log, JsonKeysAndReadingRules) {
  const Log log{LogLevel::error, QStringLiteral("x"), QStringLiteral("2020-01-01 00:00:00")};
  // The spelling of the keys is part of the format: LogLevel and Payload start with a capital,
  // dateTime does not.
  EXPECT_EQ(Json(log).dump(),
            R"({"LogLevel":"error","Payload":"x","dateTime":"2020-01-01 00:00:00"})");

  const Log past =
      Json::parse(R"({"LogLevel":"debug","Payload":"p","dateTime":"1999-01-01 00:00:00"})")
          .get<Log>();
  EXPECT_EQ(past.logLevel, LogLevel::debug);
  EXPECT_EQ(past.payload, QStringLiteral("p"));
  EXPECT_NE(past.dateTime, QStringLiteral("1999-01-01 00:00:00"));  // time of reading

  const Log bare = Json::parse(R"({})").get<Log>();
  // A missing level reads as info, but an unknown level name throws, as the last check shows.
  EXPECT_EQ(bare.logLevel, LogLevel::info);
  EXPECT_EQ(bare.payload, QString());

  EXPECT_ANY_THROW(Json::parse(R"({"LogLevel":"verbose"})").get<Log>());
}

TEST(Log, EqualityAndHashFollowTheFields) {
  const Log a{LogLevel::info, QStringLiteral("x"), QStringLiteral("t")};
  Log b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  b.payload = QStringLiteral("y");
  EXPECT_NE(a, b);
}

TEST(CappedList, DropsOldestBeyondTheMaximum) {
  CappedList<int> list(1000);
  for (int i = 1; i <= 1001; ++i) list = list.added(i);
  // The 1001st item pushes out exactly one, so the list now runs from 2 to 1001.
  ASSERT_EQ(list.size(), 1000);
  EXPECT_EQ(list.items().front(), 2);
  EXPECT_EQ(list.items().back(), 1001);
}

TEST(CappedList, ZeroMeansUnlimitedAndInitialItemsAreTrimmed) {
  CappedList<int> unlimited(0);
  for (int i = 0; i < 5000; ++i) unlimited = unlimited.added(i);
  EXPECT_EQ(unlimited.size(), 5000);

  const CappedList<int> trimmed(3, {1, 2, 3, 4, 5});
  EXPECT_EQ(trimmed.items(), (QList<int>{3, 4, 5}));
}

TEST(CappedList, ABatchKeepsTheNewestOfOldAndNewInOrder) {
  // In the second row, 1 2 3 and 4 5 make five items for a maximum of 4, so the oldest goes. In
  // the third, the batch alone exceeds the maximum of 3: no old item stays, and the batch loses
  // its own first one.
  const struct {
    qsizetype maxLength;
    QList<int> old;
    QList<int> batch;
    QList<int> expected;
  } cases[] = {
      {5, {1, 2}, {3, 4}, {1, 2, 3, 4}},
      {4, {1, 2, 3}, {4, 5}, {2, 3, 4, 5}},
      {3, {1, 2, 3}, {4, 5, 6, 7}, {5, 6, 7}},
      {3, {1, 2}, {}, {1, 2}},
      {0, {1}, {2, 3}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    const CappedList<int> list(c.maxLength, c.old);
    EXPECT_EQ(list.addedAll(c.batch).items(), c.expected) << textForm(c.batch).toStdString();
    EXPECT_EQ(list.items(), c.old);
  }
}

TEST(CappedList, AddingNeverChangesAPublishedList) {
  const CappedList<int> published(2, {1, 2});
  // Taken before the add, so it would reveal a change made in place to shared storage.
  const QList<int> seen = published.items();
  const CappedList<int> next = published.added(3);
  EXPECT_EQ(published.items(), (QList<int>{1, 2}));
  EXPECT_EQ(seen, (QList<int>{1, 2}));
  EXPECT_EQ(next.items(), (QList<int>{2, 3}));
  EXPECT_EQ(next.maxLength(), 2);
}

// Lists share their stored items in chunks: every list, and every older list it grew from,
// still reads as a plain list that was trimmed by hand, across chunk and trim boundaries.
TEST(CappedList, ReadsAsAPlainListWhateverItsLengthAndHistory) {
  // The lengths include the neighbours of 32 and 0 for no limit. The batch of 64 is longer than
  // several of them, so one call can push out everything held before.
  for (const qsizetype maxLength : {1, 31, 32, 33, 100, 1000, 0}) {
    for (const qsizetype batch : {1, 7, 64}) {
      CappedList<int> list(maxLength);
      QList<int> plain;
      std::vector<std::pair<CappedList<int>, QList<int>>> kept;
      for (int next = 0; next < 2500; next += int(batch)) {
        QList<int> items;
        for (int i = next; i < next + batch; ++i) items.append(i);
        // A second list grown from the same one leaves both as they were.
        const CappedList<int> fork = list.added(-1);
        list = batch == 1 ? list.added(next) : list.addedAll(items);
        plain.append(items);
        if (maxLength > 0 && plain.size() > maxLength) plain.remove(0, plain.size() - maxLength);
        // Keeps a pair now and then, about every 300 items. They are compared only after list has
        // grown further, so that a later add which damages shared items is noticed.
        if (next % 300 < batch) kept.emplace_back(list, plain);
        EXPECT_EQ(fork.last(), -1);
      }
      kept.emplace_back(list, plain);
      for (const auto& [capped, expected] : kept) {
        ASSERT_EQ(capped.size(), expected.size()) << maxLength << " " << batch;
        EXPECT_EQ(capped.items(), expected) << maxLength << " " << batch;
        EXPECT_EQ(capped.at(0), expected.first());
        EXPECT_EQ(capped.last(), expected.last());
      }
    }
  }
}

}  // namespace

namespace {

// Equality goes by identity, not content: a copy made by assignment is equal, while copy() with
// the same items is not, and two separate empty lists differ too.
TEST(CappedList, EqualOnlyToItselfAndItsCopies) {
  const CappedList<int> a(5, {1});
  const CappedList<int> shared = a;
  EXPECT_EQ(a, shared);
  EXPECT_NE(a, a.copy());
  EXPECT_NE(CappedList<int>(5), CappedList<int>(5));
}

}  // namespace
