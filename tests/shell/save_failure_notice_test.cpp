#include "shell/save_failure_notice.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/file_write_fault.h"
#include "controls/message_queue.h"
#include "disk_faults.h"
#include "platform/preferences_store.h"
#include "profiles/app_database.h"
#include "test_support.h"

namespace {

const QString kToldPrefix =
    QStringLiteral("Changes could not be saved and will be lost when the app closes: ");

// The notice over a real message queue, as the window shows it.
struct Told {
  MessageQueue messages;
  SaveFailureNotice notice{SaveFailureNotice::Messages{
      [this](const QString& text) {
        return messages.enqueueUntilDismissed(text, MessageAction{QStringLiteral("Dismiss"), {}});
      },
      [this](const QString& id) { messages.dismiss(id); }}};

  QString shownText() const { return messages.shown() ? messages.shown()->text : QString(); }
};

// A full disk under the preference store: the user hears of it once, with the system's reason,
// in a message that stays; the next save that works takes it back, and a failure after that is
// told again.
TEST(SaveFailureNotice, AFailedSaveIsToldOnceAndTheNextGoodSaveTakesItBack) {
  QTemporaryDir dir;
  PreferencesStore store(dir.filePath(QStringLiteral("preferences.json")));
  Told told;
  store.setSaveOutcome(told.notice.outcomeOf(QStringLiteral("preferences")));
  {
    const FileWriteFault full(FileWriteStep::write, QStringLiteral("preferences.json"));
    EXPECT_FALSE(await(store.setPreferenceBool(QStringLiteral("autoRun"), true)));
    EXPECT_FALSE(await(store.setPreferenceBool(QStringLiteral("autoRun"), false)));
  }
  EXPECT_TRUE(told.shownText().startsWith(kToldPrefix)) << told.shownText().toStdString();
  EXPECT_TRUE(told.shownText().contains(diskFullReason())) << told.shownText().toStdString();
  EXPECT_TRUE(told.messages.shown()->untilDismissed);
  EXPECT_EQ(told.messages.pendingCount(), 0);  // told once

  EXPECT_TRUE(await(store.setPreferenceBool(QStringLiteral("autoRun"), true)));
  EXPECT_EQ(told.messages.shown(), nullptr);

  const FileWriteFault again(FileWriteStep::replace, QStringLiteral("preferences.json"));
  EXPECT_FALSE(await(store.setPreferenceBool(QStringLiteral("autoRun"), false)));
  EXPECT_TRUE(told.shownText().startsWith(kToldPrefix));
}

// Each store is told apart: the database's failure stays while the preferences save again.
TEST(SaveFailureNotice, AFailingDatabaseWriteStaysToldUntilADatabaseWriteWorks) {
  QTemporaryDir dir;
  AppDatabase database(dir.filePath(QStringLiteral("database.sqlite")));
  PreferencesStore store(dir.filePath(QStringLiteral("preferences.json")));
  Told told;
  database.setSaveOutcome(told.notice.outcomeOf(QStringLiteral("database")));
  store.setSaveOutcome(told.notice.outcomeOf(QStringLiteral("preferences")));

  EXPECT_THROW(await(database.write([](DatabaseConnection& connection, TableChanges&) {
                 connection.execute("INSERT INTO no_such_table VALUES (1)");
               })),
               std::exception);
  ASSERT_TRUE(waitUntil([&] { return told.messages.shown() != nullptr; }));
  EXPECT_TRUE(told.shownText().contains(QStringLiteral("no_such_table")))
      << told.shownText().toStdString();

  EXPECT_TRUE(await(store.setPreferenceBool(QStringLiteral("autoRun"), true)));
  spinFor(50ms);
  EXPECT_NE(told.messages.shown(), nullptr);

  await(database.write([](DatabaseConnection& connection, TableChanges&) {
    connection.execute("CREATE TABLE IF NOT EXISTS notes (text TEXT)");
  }));
  EXPECT_TRUE(waitUntil([&] { return told.messages.shown() == nullptr; }));
}

}  // namespace
