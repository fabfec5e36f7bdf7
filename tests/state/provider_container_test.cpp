/*
 * Checks the provider container: when listeners are told of a change, when derived values are
 * computed again, how long state lives and what makes two family members the same. State enters
 * through a notifier, passes into the derived providers that watch it and then reaches the
 * listeners. A subscription keeps its provider and that provider's inputs alive; providers marked
 * Keep::kept outlive their listeners, and others start afresh when next used. Every test makes its
 * own container, so the providers declared here share no state between tests. The change tests
 * used to decide whether a value is new come last.
 */
#include "state/provider_container.h"

#include <gtest/gtest.h>

#include "base/capped_list.h"
#include "state/async_value.h"
#include "test_support.h"

QUORVANE_ENUM(Tag, alpha, beta)

namespace {

// The record macro supplies what the tests rely on: equality, a hash for use as a family argument,
// and the text form "Point(x: 2, y: 3)".
struct Point {
  int x = 0;
  int y = 0;
  QUORVANE_RECORD(Point, x, y)
};

// Starts at 10 and not at 0, so a provider that was released and built again can be told from one
// that kept its count.
class CounterNotifier : public Notifier<int> {
 public:
  void increment() { setState(state() + 1); }

 protected:
  int build() override { return 10; }
};

const StateProvider<Point> pointProvider("pointProvider", Keep::kept);
const StateProvider<bool> flagProvider("flagProvider");
const StateProvider<int, CounterNotifier> counterProvider("counterProvider");
// With alwaysDiffers each replacement counts as a change, even by equal contents; the start value
// is an empty list with room for three.
const StateProvider<CappedList<int>> listProvider("listProvider", Keep::kept,
                                                  alwaysDiffers<CappedList<int>>,
                                                  [] { return CappedList<int>(3); });
// Watches only the x of the point, so a change of y alone does not reach this provider or those
// built on it.
const DerivedProvider<int> xProvider("xProvider", [](Ref& ref) {
  return ref.watch(pointProvider, [](const Point& p) { return p.x; }) * 2;
});
const DerivedProvider<int> sumProvider("sumProvider", [](Ref& ref) {
  return ref.watch(xProvider) + ref.watch(counterProvider);
});
const StateFamily<Tag, QString> queryProvider("queryProvider");
const DerivedFamily<Point, int> areaProvider("areaProvider",
                                             [](Ref&, const Point& p) { return p.x * p.y; });

TEST(ProviderContainer, ListenersHearOnlyRealChanges) {
  ProviderContainer container;
  QList<std::pair<Point, Point>> heard;
  Subscription sub = container.listen(pointProvider, [&](const Point& prev, const Point& next) {
    heard.append({prev, next});
  });
  container.notifier(pointProvider).setState(Point{0, 0});  // equal: silent
  // The function gets the current state and returns the next one, so y keeps its value.
  container.notifier(pointProvider).updateNotifierState([](Point p) {
    p.x = 5;
    return p;
  });
  // An assertion, because the lines below read the first entry.
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard[0].first, (Point{0, 0}));
  EXPECT_EQ(heard[0].second, (Point{5, 0}));
}

TEST(ProviderContainer, CappedListsReportEveryReplacement) {
  ProviderContainer container;
  int reports = 0;
  Subscription sub = container.listen(listProvider, [&](const auto&, const auto&) { ++reports; });
  auto& notifier = container.notifier(listProvider);
  notifier.setState(notifier.state().added(1));
  notifier.setState(notifier.state());  // same contents, still a replacement
  EXPECT_EQ(reports, 2);
}

// The sum is twice x plus the counter. Setting x to 3 gives 3 * 2 + 10 = 16, and the increment
// then gives 6 + 11 = 17; the change of y before them is not reported.
TEST(ProviderContainer, DerivedRecomputesOnlyWhenTheProjectionChanges) {
  ProviderContainer container;
  QList<int> sums;
  Subscription sub =
      container.listen(sumProvider, [&](const int&, const int& next) { sums.append(next); });
  EXPECT_EQ(container.read(sumProvider), 10);  // 0 * 2 + 10

  container.notifier(pointProvider).setState(Point{0, 7});  // y is not watched
  EXPECT_TRUE(sums.isEmpty());
  container.notifier(pointProvider).setState(Point{3, 7});
  container.notifier(counterProvider).increment();
  EXPECT_EQ(sums, (QList<int>{16, 17}));
}

TEST(ProviderContainer, ReleasedProvidersStartAgainAndKeptOnesStay) {
  ProviderContainer container;
  {
    Subscription sub = container.listen(flagProvider, [](const bool&, const bool&) {});
    container.notifier(flagProvider).setState(true);
    container.notifier(pointProvider).setState(Point{1, 1});
    EXPECT_TRUE(container.read(flagProvider));
  }
  // The flag lost its only listener at the end of the scope and was released at once, so the next
  // read builds it again as false. The point is a kept provider and still holds its value.
  EXPECT_FALSE(container.isAlive(flagProvider));
  EXPECT_FALSE(container.read(flagProvider));
  EXPECT_EQ(container.read(pointProvider), (Point{1, 1}));
}

// Use without a listener creates the state for the moment only: the read in the same turn still
// sees 11, and after the loop has turned the counter is built again at 10.
TEST(ProviderContainer, ReadWithoutListenersIsReleasedWhenTheLoopTurns) {
  ProviderContainer container;
  container.notifier(counterProvider).increment();
  EXPECT_EQ(container.read(counterProvider), 11);
  spinFor(20ms);
  EXPECT_FALSE(container.isAlive(counterProvider));
  EXPECT_EQ(container.read(counterProvider), 10);
}

TEST(ProviderContainer, StartValuesReplaceTheBuildStep) {
  ProviderContainer container;
  // The start value stands in for build(), which would give 10.
  container.setStartValue(counterProvider, 42);
  EXPECT_EQ(container.read(counterProvider), 42);
  spinFor(20ms);
  EXPECT_EQ(container.read(counterProvider), 42);  // rebuilt from the start value
}

// The subscription to the sum is the only thing holding xProvider and counterProvider. Its end
// releases the whole chain at once, without a turn of the loop.
TEST(ProviderContainer, DerivedInputsAreReleasedWithTheirLastWatcher) {
  ProviderContainer container;
  {
    Subscription sub = container.listen(sumProvider, [](const int&, const int&) {});
    EXPECT_TRUE(container.isAlive(counterProvider));
  }
  EXPECT_FALSE(container.isAlive(sumProvider));
  EXPECT_FALSE(container.isAlive(xProvider));
  EXPECT_FALSE(container.isAlive(counterProvider));
}

TEST(ProviderContainer, FamilyMembersAreSharedByEqualArgumentsAndNamed) {
  ProviderContainer container;
  Subscription sub =
      container.listen(queryProvider(Tag::alpha), [](const QString&, const QString&) {});
  container.notifier(queryProvider(Tag::alpha)).setState(QStringLiteral("abc"));
  // Each call makes a new argument; equal arguments lead to the same member, while beta has its
  // own state.
  EXPECT_EQ(container.read(queryProvider(Tag::alpha)), QStringLiteral("abc"));
  EXPECT_EQ(container.read(queryProvider(Tag::beta)), QString());
  EXPECT_EQ(queryProvider(Tag::alpha).name(), QStringLiteral("queryProvider(Tag.alpha)"));
  // A record's text form brings its own parentheses, so the family adds none.
  EXPECT_EQ(areaProvider(Point{2, 3}).name(), QStringLiteral("areaProviderPoint(x: 2, y: 3)"));
  EXPECT_EQ(container.read(areaProvider(Point{2, 3})), 6);
}

// b = a·10, c = a·100, d = "b/c": one change of a is one change of d, computed once.
int diamondComputations = 0;
const StateProvider<int> aProvider("aProvider");
const DerivedProvider<int> bProvider("bProvider",
                                     [](Ref& ref) { return ref.watch(aProvider) * 10; });
const DerivedProvider<int> cProvider("cProvider",
                                     [](Ref& ref) { return ref.watch(aProvider) * 100; });
const DerivedProvider<QString> dProvider("dProvider", [](Ref& ref) {
  // Counts computations, so a test can tell one settled update from two partial ones that end in
  // the same text.
  ++diamondComputations;
  return QString::number(ref.watch(bProvider)) + u'/' + QString::number(ref.watch(cProvider));
});

// With a at 0 the text is "0/0". Setting a to 1 must go straight to "10/100"; a value computed
// between the two inputs would show as "10/0" or "0/100" and as a second computation.
TEST(ProviderContainer, DerivedValuesNeverMixNewAndOldInputs) {
  ProviderContainer container;
  QStringList heard;
  Subscription d =
      container.listen(dProvider, [&](const QString&, const QString& next) { heard.append(next); });
  // Listeners of the inputs already see the settled result.
  QStringList seenFromInputs;
  Subscription a = container.listen(
      aProvider, [&](const int&, const int&) { seenFromInputs.append(container.read(dProvider)); });
  Subscription b = container.listen(
      bProvider, [&](const int&, const int&) { seenFromInputs.append(container.read(dProvider)); });
  // Listening to d has already computed it once, so the count starts again here.
  diamondComputations = 0;
  container.notifier(aProvider).setState(1);
  EXPECT_EQ(heard, QStringList{QStringLiteral("10/100")});
  EXPECT_EQ(diamondComputations, 1);
  // One entry from the listener of a and one from that of b: both read d as already settled.
  EXPECT_EQ(seenFromInputs, (QStringList{QStringLiteral("10/100"), QStringLiteral("10/100")}));
}

// The first callback ends both subscriptions while the change is being handed out. The second
// listener must not be called any more, although it was registered when the change began, and the
// provider, now without listeners, is released.
TEST(ProviderContainer, ListenerMayUnsubscribeWhileBeingNotified) {
  ProviderContainer container;
  int first = 0, second = 0;
  Subscription a, b;
  a = container.listen(flagProvider, [&](const bool&, const bool&) {
    ++first;
    a.reset();
    b.reset();
  });
  b = container.listen(flagProvider, [&](const bool&, const bool&) { ++second; });
  container.notifier(flagProvider).setState(true);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(container.isAlive(flagProvider));
}

// The password is kept out of the text form but still counts in equality and hash, so two logins
// of one user print alike and remain different keys.
struct Login {
  QString user;
  QString password;
  QUORVANE_RECORD(Login, user, (password, "password", qv::Secret))
};

const StateFamily<std::optional<QString>, int> optionalKeyed("optionalKeyed");
const StateFamily<QStringList, int> listKeyed("listKeyed");
const StateFamily<Login, int> loginKeyed("loginKeyed");

// Arguments with one text form but different values key different members; equal ones share.
template <typename F, typename A>
void expectDistinctMembers(const F& family, const A& argument, const A& sameText) {
  // The precondition of the check: both names must be equal, otherwise different members would
  // prove nothing about keying by value.
  ASSERT_EQ(family(argument).name(), family(sameText).name());
  ProviderContainer container;
  // Holds the first member alive, so that the 1 written below is not lost before it is read.
  Subscription kept = container.listen(family(argument), [](const int&, const int&) {});
  container.notifier(family(argument)).setState(1);
  EXPECT_EQ(container.read(family(argument)), 1);  // a new but equal argument
  // 0 is the start value, so the second argument reached a member of its own.
  EXPECT_EQ(container.read(family(sameText)), 0) << family(sameText).name().toStdString();
}

TEST(ProviderContainer, FamilyMembersAreKeyedByTheArgumentsValue) {
  // An absent text and the text "null" both print as null; likewise the one-element list "a, b"
  // and the list of a and b both print as [a, b].
  expectDistinctMembers(optionalKeyed, std::optional<QString>(),
                        std::optional<QString>(QStringLiteral("null")));
  expectDistinctMembers(listKeyed, QStringList{QStringLiteral("a, b")},
                        QStringList{QStringLiteral("a"), QStringLiteral("b")});
  expectDistinctMembers(loginKeyed, Login{QStringLiteral("u"), QStringLiteral("one")},
                        Login{QStringLiteral("u"), QStringLiteral("two")});
  EXPECT_EQ(optionalKeyed(std::nullopt).name(), QStringLiteral("optionalKeyed(null)"));
  EXPECT_EQ(listKeyed(QStringList{QStringLiteral("a"), QStringLiteral("b")}).name(),
            QStringLiteral("listKeyed([a, b])"));
}

// Has equality but no hash; the next type has a hash but no equality. A family argument needs
// both, and each type lacks just one.
struct WithoutHash {
  int x = 0;
  bool operator==(const WithoutHash&) const = default;
};
struct WithoutEquality {
  int x = 0;
};
// Used only by the compile-time checks below, so it may count as unused.
[[maybe_unused]] size_t qHash(const WithoutEquality& v, size_t seed = 0) {
  return ::qHash(v.x, seed);
}

static_assert(FamilyArgument<QString> && FamilyArgument<std::optional<qint64>> &&
              FamilyArgument<QStringList> && FamilyArgument<Point> && FamilyArgument<Tag>);
static_assert(!FamilyArgument<WithoutHash> && !FamilyArgument<WithoutEquality>,
              "a family over such an argument does not compile");

TEST(ProviderContainer, FireImmediatelyHandsTheCurrentValue) {
  ProviderContainer container;
  container.notifier(pointProvider).setState(Point{4, 4});
  Point seen;
  // The final true makes listen call the listener with the current value; without it, seen would
  // stay at 0, 0 because no change follows.
  Subscription sub = container.listen(
      pointProvider, [&](const Point&, const Point& next) { seen = next; }, true);
  EXPECT_EQ(seen, (Point{4, 4}));
}

// Only the carried value is compared, not the state around it. Loading and a failure without a
// value both carry none, and a failure that still holds the list 1 equals the data it came from.
// An empty list is a value, so it differs from loading.
TEST(AsyncValue, CarriedValueTestTreatsLoadingAndValuelessFailureAlike) {
  using Scripts = AsyncValue<QList<int>>;
  EXPECT_FALSE(carriedValueDiffers(Scripts::loading(), Scripts::failure(QStringLiteral("x"))));
  EXPECT_TRUE(carriedValueDiffers(Scripts::loading(), Scripts::data({})));
  EXPECT_FALSE(carriedValueDiffers(Scripts::data({1}),
                                   Scripts::failure(QStringLiteral("x"), QList<int>{1})));
}

}  // namespace

namespace {

// Qt's containers share their storage when copied, so a copy counts as the same collection. One
// built separately with equal contents counts as different, which spares comparing the elements
// but reports some changes that are none.
TEST(ChangeTests, CollectionsDifferUnlessTheyAreTheSameCollection) {
  const QList<int> list = {1, 2};
  const QList<int> copy = list;
  EXPECT_FALSE(collectionDiffers(list, copy));
  EXPECT_TRUE(collectionDiffers(list, QList<int>{1, 2}));
  const QMap<QString, int> map = {{QStringLiteral("a"), 1}};
  const QMap<QString, int> mapCopy = map;
  EXPECT_FALSE(collectionDiffers(map, mapCopy));
  EXPECT_TRUE(collectionDiffers(map, QMap<QString, int>{{QStringLiteral("a"), 1}}));
  const QSet<QString> set = {QStringLiteral("a"), QStringLiteral("b")};
  const QSet<QString> setCopy = set;
  EXPECT_FALSE(collectionDiffers(set, setCopy));
  EXPECT_TRUE(collectionDiffers(set, QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_TRUE(collectionDiffers(set, QSet<QString>{}));
}

// NaN is not equal to itself and so is reported as new each time; 0.0 and -0.0 compare equal and
// are not.
TEST(ChangeTests, PlainNumbersTreatNaNAsAlwaysNew) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(plainDiffers(nan, nan));
  EXPECT_FALSE(plainDiffers(0.0, -0.0));
  EXPECT_TRUE(plainDiffers(1.0, 1.5));
}

}  // namespace
