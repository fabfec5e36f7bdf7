/*
 * Checks the queue that shows messages one at a time, moving on after a delay, a dismissal or a
 * run action, and the generator of version 4 UUIDs.
 */
#include "shell/app_message_queue.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include "test_support.h"

namespace {

QStringList shownTexts(const AppMessageQueue& queue) {
  QStringList texts;
  for (const CommonMessage& message : queue.shown()) texts.append(message.text);
  return texts;
}

TEST(AppMessageQueue, OneAtATimeForThreeSecondsEach) {
  AppMessageQueue queue;
  QElapsedTimer clock;
  clock.start();
  QList<std::pair<QString, qint64>> shownAt;
  QObject::connect(&queue, &AppMessageQueue::shownChanged, [&] {
    // Changes that leave nothing on show are skipped, so the list records only messages coming
    // into view.
    if (!queue.shown().isEmpty()) shownAt.append({queue.shown().last().text, clock.elapsed()});
  });
  for (const char* text : {"first", "second", "second"})
    queue.showMessage(QString::fromLatin1(text));
  // The first message is shown at once, and the two equal texts wait as separate entries rather
  // than being merged.
  EXPECT_EQ(shownTexts(queue), QStringList{"first"});
  EXPECT_EQ(queue.pendingCount(), 2);
  ASSERT_TRUE(waitUntil([&] { return shownAt.size() == 3; }, 20s));
  // Integer division makes this "within the first second": 999 / 1000 is 0.
  EXPECT_EQ(shownAt[0].second / 1000, 0);
  // The bounds are 3000 and 6000 ms less some slack for early timers.
  EXPECT_GE(shownAt[1].second, 2900);
  EXPECT_GE(shownAt[2].second, 5800);
  EXPECT_EQ(shownAt[2].first, QStringLiteral("second"));
}

TEST(AppMessageQueue, ASwipeShowsTheNextAtOnceAndTheActionRuns) {
  AppMessageQueue queue;
  int ran = 0;
  queue.showMessage(QStringLiteral("with action"),
                    MessageAction{QStringLiteral("Undo"), [&] { ++ran; }});
  queue.showMessage(QStringLiteral("next"));
  queue.showMessage(QStringLiteral("dropped"));
  const QString first = queue.shown().first().id;
  // Running the action also takes the message off, so "next" moves up without waiting for the
  // delay.
  queue.runAction(first);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(shownTexts(queue), QStringList{"next"});
  EXPECT_EQ(queue.pendingCount(), 1);
  queue.dismissOverlayMessage(queue.shown().first().id);
  EXPECT_EQ(shownTexts(queue), QStringList{"dropped"});
  // The dismissed message's timer must not cut the new one short.
  spinFor(100ms);
  EXPECT_EQ(shownTexts(queue), QStringList{"dropped"});
}

TEST(AppMessageQueue, IdsAreVersionFourUuids) {
  // The third group must start with the version digit 4 and the fourth with the variant, one of 8,
  // 9, a or b.
  const QRegularExpression form(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  QSet<QString> ids;
  for (int i = 0; i < 200; ++i) {
    const QString id = makeUuidV4();
    EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 200);
}

}  // namespace
