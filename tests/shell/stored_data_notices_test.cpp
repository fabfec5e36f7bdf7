/*
 * Checks the texts that tell the user where unreadable or damaged stored data was kept, one notice
 * for each recognised entry and in the order given.
 */
#include "shell/stored_data_notices.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(StoredDataNotices, EachKeptFileIsNamedWhereItWent) {
  EXPECT_TRUE(storedDataNotices({}).isEmpty());
  const QString preferences = QStringLiteral("/home/u/.local/share/Quorvane/preferences.json");
  // Four entries give three notices: the plain preferences path carries no mark of a kept file and
  // is passed over. Paths are cut to their file name, while the entry without a folder is a key
  // inside preferences.json and is quoted whole.
  const QStringList notices = storedDataNotices(
      {preferences + QStringLiteral(".unreadable-20250301-120000"),
       QStringLiteral("config_unreadable_20250301T120000.000Z"), preferences,
       QStringLiteral("/home/u/.local/share/Quorvane/database.sqlite.damaged-20250301-120000")});
  EXPECT_EQ(
      notices,
      (QStringList{
          QStringLiteral("The settings file could not be read; it is kept beside the new one "
                         "as preferences.json.unreadable-20250301-120000. The app started "
                         "with default settings."),
          QStringLiteral("The stored settings could not be read in full; their text is kept "
                         "in preferences.json under \"config_unreadable_20250301T120000.000Z\"."),
          QStringLiteral("The profile database could not be opened; it is kept beside the new "
                         "one as database.sqlite.damaged-20250301-120000. The subscription's "
                         "profiles return with the next sync.")}));
}

}  // namespace
