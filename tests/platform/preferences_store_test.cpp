/*
 * Tests a preferences store that keeps its values in one JSON file. Setters return a future that
 * tells whether the write reached the disk, and the tests await it before they look at the file.
 * Many checks open a second store on the same path, since only a fresh read shows what was really
 * saved. The rest cover damaged files, which are moved aside, and failed writes, which must leave
 * the earlier file byte for byte as it was.
 */
#include "platform/preferences_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "base/file_write_fault.h"
#include "disk_faults.h"
#include "test_support.h"

namespace {

// A failed ASSERT returns from this helper only, not from the calling test, and needs the void
// return type. The file is closed, and so flushed, when it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

struct PreferencesStoreTest : testing::Test {
  QTemporaryDir dir;
  QString path() const { return dir.filePath(QStringLiteral("preferences.json")); }
};

TEST_F(PreferencesStoreTest, FirstStartIsEmptyAndWritesSurviveAReopen) {
  {
    PreferencesStore store(path());
    // A file that does not exist yet is a normal first start: the store is available and simply
    // empty.
    EXPECT_TRUE(store.isPreferenceStoreAvailable());
    EXPECT_FALSE(store.getPreferenceString(QStringLiteral("config")).has_value());
    EXPECT_TRUE(
        await(store.setPreferenceString(QStringLiteral("config"), QStringLiteral("{\"a\":1}"))));
    EXPECT_TRUE(await(store.setPreferenceBool(QStringLiteral("flag"), true)));
    EXPECT_TRUE(await(store.setPreferenceInt(QStringLiteral("version"), 1)));
  }
  PreferencesStore reopened(path());
  EXPECT_EQ(reopened.getPreferenceString(QStringLiteral("config")), QStringLiteral("{\"a\":1}"));
  EXPECT_EQ(reopened.getPreferenceBool(QStringLiteral("flag")), true);
  EXPECT_EQ(reopened.getPreferenceInt(QStringLiteral("version")), 1);
  EXPECT_FALSE(reopened.getPreferenceBool(QStringLiteral("config")).has_value());  // wrong kind
  // Preferences can hold tokens, so other users must have no access; the mask leaves none of these
  // bits set.
  EXPECT_EQ(
      QFileInfo(path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
      QFile::Permissions());
}

TEST_F(PreferencesStoreTest, TheLastOfManyWritesWins) {
  {
    PreferencesStore store(path());
    for (int i = 0; i < 50; ++i) store.setPreferenceInt(QStringLiteral("n"), i);  // not awaited
    // Flush waits for the writes queued above. The loop ends with i at 49, so that value must be
    // the one on disk.
    await(store.flush());
  }
  EXPECT_EQ(PreferencesStore(path()).getPreferenceInt(QStringLiteral("n")), 49);
}

TEST_F(PreferencesStoreTest, RemoveAndClear) {
  PreferencesStore store(path());
  await(store.setPreferenceString(QStringLiteral("a"), QStringLiteral("1")));
  await(store.setPreferenceString(QStringLiteral("b"), QStringLiteral("2")));
  EXPECT_TRUE(await(store.removePreference(QStringLiteral("a"))));
  EXPECT_FALSE(store.containsPreference(QStringLiteral("a")));
  await(store.clearPreferences());
  // The check reads through a new store, so it shows that clearing reached the file and not just
  // the memory of the first store.
  EXPECT_FALSE(PreferencesStore(path()).containsPreference(QStringLiteral("b")));
}

TEST_F(PreferencesStoreTest, SeveralKeysSetInOneWriteKeepTheOthers) {
  {
    PreferencesStore store(path());
    await(store.setPreferenceString(QStringLiteral("token"), QStringLiteral("kept")));
    await(store.setPreferenceInt(QStringLiteral("version"), 0));
    // The given keys are merged into the stored ones: config is added, version goes from 0 to 1,
    // and token stays.
    EXPECT_TRUE(await(store.setPreferences({{"config", "{}"}, {"version", 1}})));
  }
  PreferencesStore reopened(path());
  EXPECT_EQ(reopened.getPreferenceString(QStringLiteral("token")), QStringLiteral("kept"));
  EXPECT_EQ(reopened.getPreferenceString(QStringLiteral("config")), QStringLiteral("{}"));
  EXPECT_EQ(reopened.getPreferenceInt(QStringLiteral("version")), 1);
}

TEST_F(PreferencesStoreTest, AnInterruptedWriteLeavesThePreviousFileReadable) {
  {
    PreferencesStore store(path());
    await(store.setPreferenceString(QStringLiteral("token"), QStringLiteral("kept")));
  }
  // A crash between writing the new file and renaming it leaves only a temporary file behind.
  writeFile(path() + QStringLiteral(".Xk2p9q"), QByteArray("{\"token\": \"half-wri"));
  PreferencesStore store(path());
  EXPECT_EQ(store.getPreferenceString(QStringLiteral("token")), QStringLiteral("kept"));
}

TEST_F(PreferencesStoreTest, AnUnreadableFileIsKeptAsideUnderADatedNameAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    QByteArray text;
  };
  // Nested past the readers' cap: copying it would overflow the stack at every save.
  const QByteArray deep = QByteArray(300000, '[') + QByteArray(300000, ']');
  const QList<Case> cases{{"not JSON", "not json"},
                          {"not an object", "[1, 2]"},
                          {"nested too deep", "{\"config\": " + deep + "}"}};
  QStringList kept;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(path(), c.text);
    // Opening the store is what moves the bad file aside; no write is needed for that.
    PreferencesStore store(path());
    EXPECT_TRUE(store.isPreferenceStoreAvailable());
    EXPECT_FALSE(store.containsPreference(QStringLiteral("config")));
    ASSERT_TRUE(store.setAsidePath().has_value());
    EXPECT_TRUE(QFileInfo(*store.setAsidePath())
                    .fileName()
                    .startsWith(QStringLiteral("preferences.json.unreadable-")));
    // The copy must hold the original bytes in full, so that a user can still recover data from
    // it.
    EXPECT_EQ(fileBytes(*store.setAsidePath()), c.text);
    kept.append(*store.setAsidePath());
    EXPECT_TRUE(await(store.setPreferenceString(QStringLiteral("token"), QStringLiteral("new"))));
    // After one successful write the file is valid again, so a fresh store has nothing to set
    // aside.
    EXPECT_EQ(PreferencesStore(path()).setAsidePath(), std::nullopt);
  }
  // One set-aside never takes the place of an earlier one.
  EXPECT_EQ(QSet<QString>(kept.begin(), kept.end()).size(), cases.size());
}

TEST_F(PreferencesStoreTest, AFullDiskAtAnyWriteStepKeepsTheStoredFile) {
  {
    PreferencesStore store(path());
    ASSERT_TRUE(await(store.setPreferenceString(QStringLiteral("config"), QStringLiteral("kept"))));
  }
  const QByteArray before = fileBytes(path());
  for (const FileWriteStep step : kFileWriteSteps) {
    SCOPED_TRACE(fileWriteStepName(step));
    // A new store in each round starts from the file on disk, so a value from the previous failed
    // write cannot carry over.
    PreferencesStore store(path());
    {
      // The fault is limited to this inner block, so the checks after it run with normal file
      // access.
      const FileWriteFault fault(step, QStringLiteral("preferences.json"));
      EXPECT_FALSE(
          await(store.setPreferenceString(QStringLiteral("config"), QStringLiteral("new"))));
    }
    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_EQ(PreferencesStore(path()).getPreferenceString(QStringLiteral("config")),
              QStringLiteral("kept"));
  }
}

TEST(PreferencesStore, AFullTmpfsKeepsTheStoredFile) {
  const SmallTmpfs disk(64 * 1024);
  // Mounting a file system may be refused on this machine; the test is then skipped with the
  // reason given.
  if (!disk.isMounted()) GTEST_SKIP() << disk.refusal().toStdString();
  const QString path = QDir(disk.path()).filePath(QStringLiteral("preferences.json"));
  {
    PreferencesStore store(path);
    ASSERT_TRUE(await(store.setPreferenceString(QStringLiteral("config"), QStringLiteral("kept"))));
  }
  const QByteArray before = fileBytes(path);
  disk.fill();
  {
    // The store is opened after the disk is full, which shows that reading needs no free space.
    // The new value of 40,000 characters is far larger than the stored file, so it cannot fit in
    // the space that file takes up.
    PreferencesStore store(path);
    EXPECT_FALSE(await(store.setPreferenceString(QStringLiteral("config"), QString(40000, u'n'))));
  }
  EXPECT_EQ(fileBytes(path), before);
  EXPECT_EQ(PreferencesStore(path).getPreferenceString(QStringLiteral("config")),
            QStringLiteral("kept"));
}

TEST(PreferencesStore, UnavailableWhenTheStoreCannotBeOpenedEvenOnce) {
  // This file can be read but is not JSON, and /proc lets nobody create or rename files, not even
  // root. The store can therefore neither use the file nor move it aside.
  PreferencesStore store(QStringLiteral("/proc/version"));
  EXPECT_FALSE(store.isPreferenceStoreAvailable());
  EXPECT_FALSE(store.getPreferenceString(QStringLiteral("x")).has_value());
  // Writes on an unavailable store still complete, with false, so awaiting them does not hang.
  EXPECT_FALSE(await(store.setPreferenceString(QStringLiteral("x"), QStringLiteral("y"))));
  EXPECT_FALSE(await(store.removePreference(QStringLiteral("x"))));
  EXPECT_FALSE(await(store.setPreferences({{"x", 1}})));
}

}  // namespace
