/*
 * Checks records declared with the QUORVANE_RECORD macros, together with OrderedMap and free-form
 * JSON values, through what they share: JSON reading and writing, a text form, and equality with a
 * hash that agrees with it. The small structs supply the cases: Outer mixes several member codecs
 * around Inner, Pair is a template, and Sample holds a real, a set and a date. Reading is strict,
 * so a value of the wrong kind throws instead of being converted.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "base/ordered_map.h"
#include "base/record.h"

namespace {

struct Inner {
  // These defaults show up in the expected values below wherever a member is missing or a guard
  // steps in.
  int count = 1;
  QString name = QStringLiteral("inner");
  QUORVANE_RECORD(Inner, count, name)
  QUORVANE_RECORD_JSON(Inner)
};

struct Outer {
  QString id;
  Inner guarded;
  Inner plain;
  QString secret;
  std::optional<QList<int>> values;
  // An id must be present and not null. A guarded member falls back to its default when its
  // content cannot be read, yet still throws if it is not an object at all. A secret is read but
  // left out of written JSON and starred in the text form. An error inside plain, which has no
  // guard, fails the whole read.
  QUORVANE_RECORD(Outer, (id, "id", qv::Required<>), (guarded, "guarded", qv::Guarded<>), plain,
                  (secret, "secret", qv::Secret), values)
  QUORVANE_RECORD_JSON(Outer)
};

template <typename A>
struct Pair {
  A first{};
  QString second;
  QUORVANE_RECORD(Pair, first, second)
  QUORVANE_RECORD_TYPE_ARGUMENTS(A, QString)
};

TEST(RecordJson, NumbersAcceptAnyJsonNumberButNothingElse) {
  EXPECT_EQ(qv::jsonRead<int>(Json::parse("7890.9")), 7890);
  // The fraction is cut towards zero, so -3.7 gives -3 and not -4.
  EXPECT_EQ(qv::jsonRead<int>(Json::parse("-3.7")), -3);
  EXPECT_EQ(qv::jsonRead<double>(Json::parse("2")), 2.0);
  for (const char* bad : {"true", "\"7\"", "null", "[]", "{}"})
    EXPECT_THROW(qv::jsonRead<int>(Json::parse(bad)), Json::exception) << bad;
  // 4294967296 is 2 to the 32nd and would become 0 if merely narrowed to 32 bits; -2147483649 is
  // one below the smallest int.
  for (const char* bad : {"1e30", "4294967296", "-2147483649"})
    EXPECT_THROW(qv::jsonRead<int>(Json::parse(bad)), Json::exception) << bad;
  EXPECT_THROW(qv::jsonRead<double>(Json::parse("\"1\"")), Json::exception);
  EXPECT_THROW(qv::jsonRead<double>(Json::parse("false")), Json::exception);
  EXPECT_THROW(qv::jsonRead<bool>(Json::parse("1")), Json::exception);
  EXPECT_THROW(qv::jsonRead<bool>(Json::parse("\"true\"")), Json::exception);
  EXPECT_THROW(qv::jsonRead<QString>(Json::parse("5")), Json::exception);
  // One wrong element fails the whole list; it is not skipped.
  EXPECT_THROW((qv::jsonRead<QList<QString>>(Json::parse("[\"a\", 1]"))), Json::exception);
  EXPECT_THROW((qv::jsonRead<QList<int>>(Json::parse("[1, true]"))), Json::exception);
}

TEST(RecordJson, IdsAbove2To53RoundTripExactly) {
  // 9007199254740993 is 2 to the 53rd plus 1, which a double cannot hold, so any detour through
  // one would change the id.
  for (const qint64 id : {9007199254740993LL, 9223372036854775807LL, -9007199254740993LL}) {
    const Json written = std::optional<qint64>(id);
    const Json reread = Json::parse(written.dump());
    EXPECT_EQ(reread.get<std::optional<qint64>>(), id);
  }
  // One above the greatest qint64: it has to throw, not wrap round or be rounded.
  EXPECT_THROW(qv::jsonRead<qint64>(Json::parse("9223372036854775808")), Json::exception);
}

TEST(RecordJson, WrongKindErrorShowsTheValue) {
  try {
    qv::jsonRead<bool>(Json::parse("\"yes\""));
    FAIL() << "no error";
  } catch (const Json::exception& error) {
    EXPECT_NE(std::string(error.what()).find("\"yes\""), std::string::npos) << error.what();
  }
}

TEST(RecordJson, CodecsRequiredGuardedAndSecret) {
  const Outer read = Json::parse(R"({"id":"x","guarded":{"count":"many"},"plain":{"count":2.5},)"
                                 R"("secret":"hunter2"})")
                         .get<Outer>();
  // The count "many" cannot be read, so the guard yields a whole default Inner. In plain, 2.5 is
  // cut to 2 and the missing name keeps its default.
  EXPECT_EQ(read.guarded, Inner());
  EXPECT_EQ(read.plain.count, 2);
  EXPECT_EQ(read.secret, QStringLiteral("hunter2"));
  EXPECT_EQ(read.values, std::nullopt);

  // Written JSON follows declaration order and never holds the secret.
  EXPECT_EQ(Json(read).dump(),
            R"({"id":"x","guarded":{"count":1,"name":"inner"},"plain":{"count":2,"name":"inner"},)"
            R"("values":null})");
  EXPECT_FALSE(textForm(read).contains(QStringLiteral("hunter2")));
  EXPECT_TRUE(textForm(read).contains(QStringLiteral("secret: ******")));

  struct Case {
    const char* json;
    const char* why;
  };
  for (const Case& bad :
       {Case{R"({})", "required key missing"}, Case{R"({"id":null})", "required key null"},
        Case{R"({"id":"x","guarded":"text"})", "guarded member of wrong kind"},
        Case{R"({"id":"x","plain":{"count":"many"}})", "unguarded member"},
        Case{R"({"id":"x","values":[1,"2"]})", "list element"}, Case{R"("x")", "not an object"}})
    EXPECT_THROW(Json::parse(bad.json).get<Outer>(), Json::exception) << bad.why;
}

TEST(RecordValue, AbsentAndEmptyCollectionsDiffer) {
  Outer absent;
  Outer empty;
  empty.values = QList<int>();
  EXPECT_NE(absent, empty);
  EXPECT_TRUE(textForm(absent).contains(QStringLiteral("values: null")));
  EXPECT_TRUE(textForm(empty).contains(QStringLiteral("values: []")));
}

TEST(RecordValue, GenericRecordsNameTheirTypeArguments) {
  const Pair<int> a{1, QStringLiteral("x")};
  EXPECT_EQ(textForm(a), QStringLiteral("Pair<int, QString>(first: 1, second: x)"));
  const Pair<qint64> b{1, QStringLiteral("x")};
  // The fields hold equal values, so only the type argument can make the hashes differ.
  EXPECT_NE(qHash(a), qHash(b));
  EXPECT_EQ(qHash(a), qHash(Pair<int>{1, QStringLiteral("x")}));
}

TEST(OrderedMap, KeepsInsertionOrderButComparesWithoutIt) {
  OrderedMap<QString> forward{{QStringLiteral("b"), QStringLiteral("1")},
                              {QStringLiteral("a"), QStringLiteral("2")}};
  OrderedMap<QString> backward{{QStringLiteral("a"), QStringLiteral("2")},
                               {QStringLiteral("b"), QStringLiteral("1")}};
  EXPECT_EQ(Json(forward).dump(), R"({"b":"1","a":"2"})");
  EXPECT_EQ(textForm(forward), QStringLiteral("{b: 1, a: 2}"));
  EXPECT_EQ(forward, backward);
  // Equality ignores the order of the keys, so the hash has to ignore it as well.
  EXPECT_EQ(qv::hashValue(forward), qv::hashValue(backward));

  // Inserting under an existing key replaces the value but keeps the place: b still comes before
  // a.
  forward.insert(QStringLiteral("b"), QStringLiteral("3"));
  EXPECT_EQ(Json(forward).dump(), R"({"b":"3","a":"2"})");
  EXPECT_NE(forward, backward);
  EXPECT_TRUE(forward.remove(QStringLiteral("b")));
  EXPECT_EQ(forward.value(QStringLiteral("a")), QStringLiteral("2"));
  EXPECT_FALSE(forward.contains(QStringLiteral("b")));

  const auto reread = Json::parse(R"({"z":"1","y":"2","x":"3"})").get<OrderedMap<QString>>();
  EXPECT_EQ(textForm(reread), QStringLiteral("{z: 1, y: 2, x: 3}"));
  // The values are declared as text, and a number is not turned into one.
  EXPECT_THROW(Json::parse(R"({"z":1})").get<OrderedMap<QString>>(), Json::exception);
}

TEST(OpenValue, DeepEqualityIgnoresKeyOrderAndNumberKind) {
  const Json a = Json::parse(R"({"x":[1,2.0,"t"],"y":{"k":true}})");
  const Json b = Json::parse(R"({"y":{"k":true},"x":[1.0,2,"t"]})");
  // Here 2.0 meets 2 and the keys of the objects are swapped. Both must count as equal and hash
  // alike, but the order within an array still matters, as the third check shows.
  EXPECT_TRUE(qv::valueEqual(a, b));
  EXPECT_EQ(qv::hashValue(a), qv::hashValue(b));
  EXPECT_FALSE(qv::valueEqual(a, Json::parse(R"({"x":[2,1,"t"],"y":{"k":true}})")));
  EXPECT_EQ(textForm(Json::parse(R"({"s":"text","n":[1,2.5,null]})")),
            QStringLiteral("{s: text, n: [1, 2.5, null]}"));
}

}  // namespace

namespace {

struct Sample {
  double real = 0.0;
  QSet<QString> tags;
  QDateTime at;
  QUORVANE_RECORD(Sample, real, tags, at)
};

TEST(RecordValue, RealsSetsAndPlatformValues) {
  const Sample a{0.0,
                 {QStringLiteral("x"), QStringLiteral("y")},
                 QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC)};
  Sample b = a;
  // -0.0 equals 0.0 although its bits differ, so a hash over the raw bits would break the check
  // below.
  b.real = -0.0;
  b.tags = {QStringLiteral("y"), QStringLiteral("x")};
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));

  Sample nan = a;
  nan.real = std::nan("");
  // A NaN is unequal to itself under the language's own comparison. Records treat it as equal, so
  // that a record always matches its copy.
  EXPECT_EQ(nan, Sample(nan));
  EXPECT_NE(nan, a);
  // The check stops at the opening brace because a QSet has no fixed order.
  EXPECT_TRUE(textForm(a).startsWith(QStringLiteral("Sample(real: 0.0, tags: {")))
      << textForm(a).toStdString();
  EXPECT_TRUE(textForm(a).contains(QStringLiteral("2026-01-02 03:04:05")));
}

}  // namespace
