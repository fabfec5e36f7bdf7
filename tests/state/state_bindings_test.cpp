/*
 * Checks how long provider listening lasts when it is tied to a QObject, and on which thread its
 * callback runs. Each test changes a counter provider through its notifier, looks at what was
 * heard, then destroys the listening object and expects the provider to be no longer alive.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <atomic>

#include "state/provider_container.h"
#include "state/provider_signal.h"
#include "test_support.h"

namespace {

const StateProvider<int> countProvider("countProvider");

TEST(ContextListening, EndsWhenTheContextIsDestroyed) {
  ProviderContainer container;
  int calls = 0;
  auto context = std::make_unique<QObject>();
  container.listen(countProvider, context.get(), [&](const int&, const int&) { ++calls; });
  container.notifier(countProvider).setState(1);
  EXPECT_EQ(calls, 1);

  context.reset();
  EXPECT_FALSE(container.isAlive(countProvider));  // the listening went with the context
  container.notifier(countProvider).setState(2);
  EXPECT_EQ(calls, 1);
  // Deferred deletions wait for an event loop, and none runs here, so they are carried out by hand
  // before the children are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(container.findChildren<QObject*>().isEmpty());  // nothing is left behind
}

TEST(ContextListening, CallsOnTheContextsThread) {
  ProviderContainer container;
  QThread worker;
  worker.start();
  auto* context = new QObject;
  context->moveToThread(&worker);
  // Written on the worker thread and read on the test's thread, hence atomic. The callback stores
  // the thread before the number, so once calls is 1, calledOn is already set.
  std::atomic<QThread*> calledOn = nullptr;
  std::atomic<int> calls = 0;
  container.listen(countProvider, context, [&](const int&, const int& next) {
    calledOn = QThread::currentThread();
    calls = next;
  });
  container.notifier(countProvider).setState(1);
  ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
  EXPECT_EQ(calledOn, &worker);

  // Deletes the context on the thread it lives on and waits until that is done.
  QMetaObject::invokeMethod(
      context, [context] { delete context; }, Qt::BlockingQueuedConnection);
  ASSERT_TRUE(waitUntil([&] { return !container.isAlive(countProvider); }));
  container.notifier(countProvider).setState(2);
  // Leaves time for a wrongly queued call to arrive before the count is checked.
  spinFor(20ms);
  EXPECT_EQ(calls, 1);
  worker.quit();
  worker.wait();
}

TEST(ProviderSignal, EmitsChangedOnEveryReportedChange) {
  ProviderContainer container;
  QObject owner;
  auto* signal = new ProviderSignal(container, countProvider, &owner);
  QSignalSpy changed(signal, &ProviderSignal::changed);
  container.notifier(countProvider).setState(1);
  container.notifier(countProvider).setState(1);  // no change
  container.notifier(countProvider).setState(2);
  EXPECT_EQ(changed.count(), 2);
  delete signal;
  EXPECT_FALSE(container.isAlive(countProvider));
}

}  // namespace
