/*
 * Checks that saving and deleting scripts keep two places in step: one file per script in a
 * temporary folder and one row per script in the database. The fixture joins a store to a real
 * database through the provider container. A save has its file in place when it returns, while the
 * row can arrive later. So the tests read files straight away, wait for rows with waitUntil, and
 * let the event loop run for a while before claiming that no row came.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "base/file_write_fault.h"
#include "database_fixture.h"
#include "disk_faults.h"
#include "model/proxy_providers.h"
#include "model/setup_providers.h"
#include "profiles/database_app_data_source.h"
#include "profiles/profiles_dao.h"
#include "profiles/script_store.h"
#include "profiles/scripts_dao.h"
#include "profiles/subscription_profile.h"

namespace {

// Member order matters, because members are destroyed in reverse: the store goes first, then the
// subscription, then the container, and only then the data source the container points to.
class ScriptStoreTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(files_.isValid());
    source_ = std::make_unique<DatabaseAppDataSource>(database());
    // The container gets a bare pointer; source_ keeps the ownership.
    container_.setStartValue(appDataSourceProvider, source_.get());
    // The callback is empty on purpose. Holding the subscription gives scriptsProvider a listener
    // for the whole test, and the wait below makes sure its first list is loaded before a test
    // saves anything.
    listening_ = container_.listen(scriptsProvider, [](const auto&, const auto&) {});
    ASSERT_TRUE(waitUntil([&] { return container_.read(scriptsProvider).hasData(); }));
  }
  // The fixture only names the scripts folder and does not create it, which lets a test put
  // something else at that path first.
  QString pathFor(qint64 id) const {
    return files_.filePath(QStringLiteral("scripts/%1.js").arg(id));
  }
  // A file that cannot be opened gives a null string, which compares equal to an empty one. Tests
  // that care whether a file is there ask QFile::exists instead.
  QString fileText(qint64 id) const {
    QFile file(pathFor(id));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  QList<Script> stored() { return await(database().scriptsDao().scriptsQuery()); }
  // Passing std::nullopt saves a new script; passing a stored one updates it under its id. The
  // returned outcome does not mean that the row is already in the database.
  ScriptSaveOutcome save(std::optional<Script> script, const char* label, const char* text) {
    return await(
        store_.saveScript(std::move(script), QString::fromUtf8(label), QString::fromUtf8(text)));
  }

  QTemporaryDir files_;
  std::unique_ptr<DatabaseAppDataSource> source_;
  ProviderContainer container_;
  Subscription listening_;
  ScriptStore store_{container_, [this](qint64 id) { return pathFor(id); }};
};

TEST_F(ScriptStoreTest, SaveWritesTheFileThenTheRow) {
  const ScriptSaveOutcome first = save(std::nullopt, "Mine", "const main = (c) => c;");
  ASSERT_TRUE(first.saved);
  EXPECT_EQ(fileText(first.saved->id), QStringLiteral("const main = (c) => c;"));
  ASSERT_TRUE(waitUntil([&] { return stored().size() == 1; }));
  EXPECT_EQ(stored()[0].label, QStringLiteral("Mine"));

  // Renaming to its own label is no duplicate.
  const ScriptSaveOutcome again = save(first.saved, "Mine", "x");
  ASSERT_TRUE(again.saved);
  EXPECT_EQ(again.saved->id, first.saved->id);
  EXPECT_EQ(fileText(first.saved->id), QStringLiteral("x"));
}

TEST_F(ScriptStoreTest, ARefusedSaveChangesNothing) {
  const Script mine = *save(std::nullopt, "Mine", "mine").saved;
  const Script other = *save(std::nullopt, "Other", "other").saved;
  ASSERT_TRUE(waitUntil([&] { return stored().size() == 2; }));

  struct Refusal {
    std::optional<Script> script;
    const char* label;
    ScriptLabelCheck check;
  };
  // The second case differs from a harmless re-save because the script passed in is "Other": the
  // label "Mine" belongs to another id, so it counts as taken.
  for (const Refusal& refusal : {Refusal{std::nullopt, "Mine", ScriptLabelCheck::exists},
                                 Refusal{other, "Mine", ScriptLabelCheck::exists},
                                 Refusal{std::nullopt, "", ScriptLabelCheck::empty}}) {
    const ScriptSaveOutcome outcome = save(refusal.script, refusal.label, "changed");
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.label, refusal.check);
  }
  EXPECT_EQ(fileText(mine.id), QStringLiteral("mine"));
  EXPECT_EQ(fileText(other.id), QStringLiteral("other"));
  // Two saves succeeded, so a third file would mean that a refused save wrote its text under a new
  // id.
  EXPECT_EQ(QDir(files_.filePath(QStringLiteral("scripts"))).entryList(QDir::Files).size(), 2);
  // Rows arrive late, so a wrong one gets 50 ms to turn up before the count.
  spinFor(50ms);
  EXPECT_EQ(stored().size(), 2);
}

TEST_F(ScriptStoreTest, AFailedFileWriteStoresNoRow) {
  // Opening for writing creates a plain file called "scripts", so no script file can be created
  // beneath that path.
  QFile blocker(files_.filePath(QStringLiteral("scripts")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  const ScriptSaveOutcome outcome = save(std::nullopt, "Mine", "text");
  EXPECT_FALSE(outcome.saved);
  EXPECT_FALSE(outcome.writeError.isEmpty());
  spinFor(50ms);
  EXPECT_TRUE(stored().isEmpty());
}

TEST_F(ScriptStoreTest, AFullDiskAtAnyWriteStepKeepsTheOldScriptAndItsRow) {
  const Script mine = *save(std::nullopt, "Mine", "the old text").saved;
  ASSERT_TRUE(waitUntil([&] { return stored().size() == 1; }));
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    // The fault lives for one pass of the loop, so each step is tried alone, against paths
    // containing "scripts/".
    const FileWriteFault fault(step, QStringLiteral("scripts/"));
    const ScriptSaveOutcome outcome = save(mine, "Renamed", "new text");
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.writeError, diskFullReason());
    EXPECT_EQ(fileText(mine.id), QStringLiteral("the old text"));
  }
  spinFor(50ms);
  ASSERT_EQ(stored().size(), 1);
  EXPECT_EQ(stored()[0].label, QStringLiteral("Mine"));
  // Hidden files are listed too, so a leftover temporary file with a leading dot would also fail
  // the comparison.
  EXPECT_EQ(QDir(files_.filePath(QStringLiteral("scripts"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("%1.js").arg(mine.id)});
}

TEST_F(ScriptStoreTest, DeletingTheAppliedScriptRemovesItsApplication) {
  const Script applied = *save(std::nullopt, "Applied", "a").saved;
  const Script other = *save(std::nullopt, "Other", "b").saved;
  Profile subscription = placeholderSubscriptionProfile();
  subscription.overwriteType = OverwriteType::script;
  subscription.scriptId = applied.id;
  container_.notifier(profilesProvider).putProfile(subscription);

  // The result tells whether a profile was using the script: false here, since the profile points
  // to the other one, and true for the applied script below.
  EXPECT_FALSE(store_.deleteScript(other.id));
  EXPECT_EQ(subscriptionProfileIn(container_.read(profilesProvider)).scriptId, applied.id);
  EXPECT_FALSE(QFile::exists(pathFor(other.id)));

  EXPECT_TRUE(store_.deleteScript(applied.id));
  const Profile after = subscriptionProfileIn(container_.read(profilesProvider));
  EXPECT_EQ(after.overwriteType, OverwriteType::standard);
  EXPECT_FALSE(after.scriptId);
  EXPECT_FALSE(QFile::exists(pathFor(applied.id)));
  // The provider's state has changed by the time deleteScript returns, but the database follows
  // later, so the removed rows and the reset profile are waited for together.
  EXPECT_TRUE(waitUntil([&] {
    const QList<Profile> profiles = await(database().profilesDao().profilesQuery());
    return stored().isEmpty() && profiles.size() == 1 &&
           profiles[0].overwriteType == OverwriteType::standard;
  }));
}

}  // namespace
