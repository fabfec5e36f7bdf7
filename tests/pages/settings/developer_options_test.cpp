/*
 * Drives the developer options page with mouse clicks and checks what reaches the log list, the
 * maintenance counters and the window. Tests open the page through the fixture, click a row found
 * by its title and read the result, polling with waitUntil where it may arrive after the click
 * returns.
 */
#include <QLabel>
#include <QRegularExpression>

#include "controls/clamped_text.h"
#include "controls/message_queue.h"
#include "model/runtime_providers.h"
#include "settings_page_fixture.h"

namespace {

using DeveloperOptionsTest = SettingsPageTest;

TEST_F(DeveloperOptionsTest, LogsTestAddsExactlyItsThousandNumberedEntries) {
  // The subscription lives to the end of the test, so logsProvider has a listener while the row
  // fills it and while the list is read.
  const Subscription keepLogs = container.listen(logsProvider, [](const auto&, const auto&) {});
  open(SettingsPage::developerOptions);
  click(row("Logs test"));
  const CappedList<Log> logs = container.read(logsProvider);
  ASSERT_EQ(logs.size(), 1000);
  const QRegularExpression prefix(QStringLiteral("^\\[(\\d+)\\]"));
  int index = 0;
  for (const Log& log : logs.items()) {
    SCOPED_TRACE(index);
    EXPECT_EQ(log.logLevel, LogLevel::info);
    const QRegularExpressionMatch match = prefix.match(log.payload);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(match.captured(1).toInt(), index);
    // The text after the prefix is 20 to 200 UTF-16 units long. For entry 999 the prefix "[999]"
    // takes 5 of the payload's size.
    const qsizetype length = log.payload.size() - match.capturedLength();
    EXPECT_GE(length, 20);
    EXPECT_LE(length, 200);
    for (QChar c : log.payload.mid(match.capturedLength()))
      EXPECT_TRUE((c.unicode() < 128 && c.isLetterOrNumber()) ||
                  (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5));
    ++index;
  }
}

TEST_F(DeveloperOptionsTest, ClearDataRunsOnlyAfterConfirm) {
  open(SettingsPage::developerOptions);
  click(row("Clear Data"));
  bool asked = false;
  for (QLabel* label : top()->findChildren<QLabel*>())
    asked = asked || label->text() == "Are you sure you want to clear all data?";
  EXPECT_TRUE(asked);
  click(button("Cancel"));
  ASSERT_TRUE(waitForOverlays(1));
  click(row("Clear Data"));
  // Going back must count as a refusal, just like Cancel.
  overlays->back();
  ASSERT_TRUE(waitForOverlays(1));
  // A reset that must not happen cannot be waited for, so the event loop runs for 50 ms to let a
  // late one show in the counter.
  spinFor(50ms);
  EXPECT_EQ(maintenance.resets, 0);

  click(row("Clear Data"));
  click(button("Confirm"));
  EXPECT_TRUE(waitUntil([&] { return maintenance.resets == 1; }));
  click(row("Prune cache"));
  EXPECT_TRUE(waitUntil([&] { return maintenance.prunes == 1; }));
  EXPECT_EQ(maintenance.resets, 1);
}

TEST_F(DeveloperOptionsTest, MessageTestShowsItsMessage) {
  open(SettingsPage::developerOptions);
  click(row("Message test"));
  EXPECT_TRUE(waitUntil([&] {
    auto* text = window.findChild<ClampedText*>("messageText");
    return text && text->text() == "This is a message.";
  }));
}

}  // namespace
