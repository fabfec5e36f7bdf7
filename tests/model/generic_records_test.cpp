/*
 * Pins down equality, hashing and text form of the model's small value types: Result, the VM2 to
 * VM5 tuples and ProxyGuardParams. The tests build values by hand, change one part and compare
 * again, and they share no state.
 */
#include <gtest/gtest.h>

#include "model/proxy_guard_params.h"
#include "model/result.h"
#include "model/vm2.h"
#include "model/vm3.h"
#include "model/vm4.h"
#include "model/vm5.h"
#include "qt_printers.h"

namespace {

TEST(Result, SuccessAndErrorAreTheOnlyShapes) {
  const auto ok = Result<bool>::success(true);
  EXPECT_EQ(ok.data, true);
  EXPECT_EQ(ok.type, ResultType::success);
  EXPECT_TRUE(ok.message.isEmpty());
  const auto failed = Result<bool>::error(QStringLiteral("no rights"));
  EXPECT_EQ(failed.data, std::nullopt);
  EXPECT_EQ(failed.type, ResultType::error);
  // The absent value prints as null, and the type argument is part of the printed name.
  EXPECT_EQ(textForm(failed),
            QStringLiteral("Result<bool>(data: null, type: ResultType.error, message: no rights)"));
  EXPECT_NE(ok, failed);
}

TEST(Result, TypeArgumentsTakePartInTheHash) {
  // Values of different type arguments cannot even be compared; their hashes differ too.
  EXPECT_NE(qHash(Result<int>::error(QString())), qHash(Result<qint64>::error(QString())));
  EXPECT_EQ(qHash(Result<int>::success(3)), qHash(Result<int>::success(3)));
}

TEST(ValueTuples, CompareEveryValueDeeply) {
  using Selection = VM2<bool, QList<QString>>;
  const Selection a{true, {QStringLiteral("x"), QStringLiteral("y")}};
  Selection b = a;
  b.b = {QStringLiteral("x"), QStringLiteral("y")};  // equal contents, another list
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  // The same two strings swapped: the order inside a list counts as a difference.
  b.b = {QStringLiteral("y"), QStringLiteral("x")};
  EXPECT_NE(a, b);
  EXPECT_EQ(textForm(a), QStringLiteral("VM2<bool, QList<QString>>(a: true, b: [x, y])"));

  const VM3<int, int, int> three{1, 2, 3};
  EXPECT_NE(three, (VM3<int, int, int>{1, 2, 4}));
  const VM4<int, double, bool, QString> four{1, 0.0, false, QStringLiteral("s")};
  // 0.0 and -0.0 have different bits but compare equal as doubles, so the tuples must be equal
  // too.
  EXPECT_EQ(four, (VM4<int, double, bool, QString>{1, -0.0, false, QStringLiteral("s")}));
  const VM5<int, int, int, int, int> five{1, 2, 3, 4, 5};
  EXPECT_EQ(textForm(five),
            QStringLiteral("VM5<int, int, int, int, int>(a: 1, b: 2, c: 3, d: 4, e: 5)"));
}

TEST(ProxyGuardParams, OrderOfBypassDomainsMatters) {
  const ProxyGuardParams a{7890, {QStringLiteral("localhost"), QStringLiteral("*.local")}, 30};
  ProxyGuardParams b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(qHash(a), qHash(b));
  b.bypassDomain = {QStringLiteral("*.local"), QStringLiteral("localhost")};
  EXPECT_NE(a, b);
  // Back to the equal copy first, so that duration is the sole difference in the next comparison.
  b = a;
  b.duration = 31;
  EXPECT_NE(a, b);
  // The text form is the bare type name, without field values, unlike the tuples above.
  EXPECT_EQ(textForm(a), QStringLiteral("ProxyGuardParams"));
}

}  // namespace
