#include "platform/preferences_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "test_support.h"

namespace {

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
  EXPECT_EQ(
      QFileInfo(path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
      QFile::Permissions());
}

TEST_F(PreferencesStoreTest, TheLastOfManyWritesWins) {
  {
    PreferencesStore store(path());
    for (int i = 0; i < 50; ++i) store.setPreferenceInt(QStringLiteral("n"), i);  // not awaited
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
  EXPECT_FALSE(PreferencesStore(path()).containsPreference(QStringLiteral("b")));
}

TEST_F(PreferencesStoreTest, SeveralKeysSetInOneWriteKeepTheOthers) {
  {
    PreferencesStore store(path());
    await(store.setPreferenceString(QStringLiteral("token"), QStringLiteral("kept")));
    await(store.setPreferenceInt(QStringLiteral("version"), 0));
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

TEST_F(PreferencesStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty) {
  writeFile(path(), QByteArray("not json"));
  PreferencesStore store(path());
  EXPECT_TRUE(store.isPreferenceStoreAvailable());
  EXPECT_FALSE(store.containsPreference(QStringLiteral("config")));
  QFile aside(path() + QStringLiteral(".unreadable"));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), QByteArray("not json"));
}

TEST(PreferencesStore, UnavailableWhenTheStoreCannotBeOpenedEvenOnce) {
  PreferencesStore store(QStringLiteral("/proc/version"));
  EXPECT_FALSE(store.isPreferenceStoreAvailable());
  EXPECT_FALSE(store.getPreferenceString(QStringLiteral("x")).has_value());
  EXPECT_FALSE(await(store.setPreferenceString(QStringLiteral("x"), QStringLiteral("y"))));
  EXPECT_FALSE(await(store.removePreference(QStringLiteral("x"))));
  EXPECT_FALSE(await(store.setPreferences({{"x", 1}})));
}

}  // namespace
