/*
 * Checks providers fed by a stream, from the opening of the source to its release. The test pushes
 * data and errors through the sink that the source was handed, and the stream provider turns them
 * into loading, data or failure states. Derived and settable providers build on those states, and
 * listeners record what is reported. The running count shows whether a stream was closed along
 * with its last listener.
 */
#include <gtest/gtest.h>

#include "state/async_data.h"
#include "state/provider_container.h"
#include "state/stream_state_notifier.h"

namespace {

using Numbers = AsyncValue<QList<int>>;

// A source whose sink the test drives; it counts the opened and the still running streams.
struct Source {
  AsyncSink<QList<int>> sink;
  int opened = 0;
  int running = 0;

  // Opening again replaces the sink, so the test drives the newest stream. The returned
  // subscription lowers the running count when it is released, which is how the tests see a stream
  // being closed.
  Subscription open(AsyncSink<QList<int>> next) {
    sink = std::move(next);
    ++opened;
    ++running;
    return Subscription([this] { --running; });
  }
};

const StateProvider<Source*> sourceProvider("sourceProvider", Keep::kept);
const StreamProvider<QList<int>> numbersProvider("numbersProvider",
                                                 [](Ref& ref, AsyncSink<QList<int>> sink) {
                                                   return ref.watch(sourceProvider)->open(sink);
                                                 });
const DerivedProvider<AsyncValue<int>> totalProvider("totalProvider", [](Ref& ref) {
  const Numbers numbers = ref.watch(numbersProvider);
  // An input that is loading or failed ends the computation here, so the list is dereferenced
  // below only when it is there.
  if (auto pending = notReady<int>(numbers)) return *pending;
  int total = 0;
  for (const int n : *numbers.value) total += n;
  return AsyncValue<int>::data(total);
});

class NumbersNotifier : public StreamStateNotifier<QList<int>> {
 public:
  NumbersNotifier() : StreamStateNotifier(numbersProvider) {}
};
// Compares just the carried lists, so a move between loading, data and failure with the same list
// changes the state without being reported.
const StateProvider<Numbers, NumbersNotifier> settableNumbersProvider(
    "settableNumbersProvider", Keep::released, carriedValueDiffers<QList<int>>);

class StreamProviders : public ::testing::Test {
 protected:
  void SetUp() override { container.setStartValue(sourceProvider, &source); }

  template <typename P>
  Subscription record(const P& provider, QList<typename P::Value>& heard) {
    return container.listen(provider,
                            [&heard](const auto&, const auto& next) { heard.append(next); });
  }

  // Closing a stream touches its source, so this member is declared before the container and
  // destroyed after it.
  Source source;
  ProviderContainer container;
};

TEST_F(StreamProviders, HoldEachDeliveryAndKeepTheLastValueAfterAFailure) {
  QList<Numbers> heard;
  {
    Subscription sub = record(numbersProvider, heard);
    // The listener hears changes only: the initial loading state can be read but never appears in
    // the record.
    EXPECT_EQ(container.read(numbersProvider), Numbers::loading());
    source.sink.data({1});
    source.sink.data({1});  // an equal list is no change
    source.sink.data({1, 2});
    source.sink.error(QStringLiteral("broken"));
    EXPECT_EQ(container.read(numbersProvider).valueOr({}), (QList<int>{1, 2}));
  }
  EXPECT_EQ(heard, (QList<Numbers>{Numbers::data({1}), Numbers::data({1, 2}),
                                   Numbers::failure(QStringLiteral("broken"), QList<int>{1, 2})}));
  EXPECT_EQ(source.running, 0);  // released with its last listener, and the source with it
  EXPECT_FALSE(container.isAlive(numbersProvider));
}

TEST_F(StreamProviders, AChangedInputStartsTheSourceAgainKeepingTheValue) {
  QList<Numbers> heard;
  Subscription sub = record(numbersProvider, heard);
  source.sink.data({3});
  Source other;
  // Replacing the watched input closes the stream on the old source and opens one on the new.
  // Until that delivers, the state is loading but still carries {3}.
  container.notifier(sourceProvider).setState(&other);
  EXPECT_EQ(source.running, 0);
  EXPECT_EQ(other.running, 1);
  EXPECT_EQ(container.read(numbersProvider), Numbers::loading(QList<int>{3}));
  other.sink.data({4});
  EXPECT_EQ(heard.last(), Numbers::data({4}));
}

TEST_F(StreamProviders, AsynchronousComputationsWaitAndKeepTheirLastValue) {
  QList<AsyncValue<int>> heard;
  Subscription sub = record(totalProvider, heard);
  EXPECT_TRUE(container.read(totalProvider).isLoading());
  source.sink.data({1, 2});
  source.sink.error(QStringLiteral("gone"));
  // The total of {1, 2} is 3, and the failure that follows keeps it, although the computation
  // returned early without a sum.
  EXPECT_EQ(heard, (QList<AsyncValue<int>>{AsyncValue<int>::data(3),
                                           AsyncValue<int>::failure(QStringLiteral("gone"), 3)}));
}

TEST_F(StreamProviders, SettableStateFollowsTheStreamAndReportsOnlyCarriedChanges) {
  QList<Numbers> heard;
  Subscription sub = record(settableNumbersProvider, heard);
  // The carried list is absent both before and after, so nothing is reported, yet the state itself
  // does hold the error.
  source.sink.error(QStringLiteral("first read failed"));  // no list before or after: silent
  EXPECT_TRUE(heard.isEmpty());
  EXPECT_TRUE(container.read(settableNumbersProvider).hasError());

  source.sink.data({1});
  container.notifier(settableNumbersProvider).setState(Numbers::data({1, 5}));
  source.sink.error(QStringLiteral("later read failed"));  // keeps the list set meanwhile
  EXPECT_EQ(heard, (QList<Numbers>{Numbers::data({1}), Numbers::data({1, 5})}));
  EXPECT_EQ(container.read(settableNumbersProvider).value, (QList<int>{1, 5}));
  // The list equals the one set by hand, so the state turns from failure to data unreported and
  // the record stays at two entries.
  source.sink.data({1, 5});
  EXPECT_EQ(heard.size(), 2);
  sub.reset();
  EXPECT_EQ(source.running, 0);  // released, and the stream it followed with it
}

TEST(NotReady, FailureWinsOverLoading) {
  using Text = AsyncValue<QString>;
  // An empty list is still data, so nothing is pending.
  EXPECT_EQ(notReady<int>(Numbers::data({}), Text::data({})), std::nullopt);
  // A list carried while loading does not count as ready, and it is not passed on, since the
  // result is of another type.
  EXPECT_EQ(notReady<int>(Numbers::loading(QList<int>{1}), Text::data({})),
            AsyncValue<int>::loading());
  EXPECT_EQ(notReady<int>(Numbers::loading(), Text::failure(QStringLiteral("x"))),
            AsyncValue<int>::failure(QStringLiteral("x")));
}

}  // namespace

namespace {

TEST_F(StreamProviders, DataAsAFutureComesWithTheFirstDataOrFailure) {
  // This call opens the stream and so provides the sink used next; the future stays unfinished
  // until something is delivered.
  QFuture<QList<int>> waiting = asyncData(container, numbersProvider);
  EXPECT_FALSE(waiting.isFinished());
  source.sink.data({2});
  ASSERT_TRUE(waiting.isFinished());
  EXPECT_EQ(waiting.result(), QList<int>{2});
  EXPECT_FALSE(container.isAlive(numbersProvider));  // let go once settled

  // The stream was released above, so this opens a new one. The error passes from the numbers
  // through the total into the future.
  QFuture<int> failing = asyncData(container, totalProvider);
  source.sink.error(QStringLiteral("gone"));
  ASSERT_TRUE(failing.isFinished());
  try {
    // Waiting rethrows the stored failure as an exception whose text is the stream's error
    // message.
    failing.waitForFinished();
    FAIL() << "the failure should reach the future";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "gone");
  }
  EXPECT_EQ(source.running, 0);
}

}  // namespace
