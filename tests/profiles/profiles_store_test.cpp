#include <gtest/gtest.h>

#include "database_fixture.h"
#include "model/proxy_providers.h"
#include "state/provider_container.h"
#include "profiles/database_app_data_source.h"
#include "profiles/profiles_dao.h"
#include "profiles/subscription_profile.h"

namespace {

TEST(SubscriptionProfile, PlaceholderStandsInUntilStored) {
  const Profile placeholder = placeholderSubscriptionProfile();
  EXPECT_EQ(placeholder.id, 999999);
  EXPECT_TRUE(placeholder.label.isEmpty() && placeholder.url.isEmpty());
  EXPECT_EQ(placeholder.autoUpdateDuration, 24h);
  EXPECT_TRUE(placeholder.autoUpdate);
  EXPECT_EQ(placeholder.overwriteType, OverwriteType::standard);
  // Without a profile of id 999999 in the list the placeholder is returned; with one, the stored
  // profile wins.
  EXPECT_EQ(subscriptionProfileIn({makeProfile(1)}), placeholder);
  EXPECT_EQ(subscriptionProfileIn({makeProfile(999999, QStringLiteral("Mine"))}).label,
            QStringLiteral("Mine"));
}

TEST(ProfileJson, KeysAndForms) {
  Profile profile = makeProfile(5, QStringLiteral("A"), 2);
  profile.lastUpdateDate = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
  // Four different numbers, so that two swapped fields would show in the text.
  profile.subscriptionInfo = SubscriptionInfo{1, 2, 3, 4};
  const Json json = profile;
  // Compares the exact text: absent values are written as null, the field order is fixed, and the
  // 6 milliseconds are padded to .006.
  EXPECT_EQ(json.dump(),
            R"({"id":5,"label":"A","currentGroupName":null,"url":"https://example.test/sub/5",)"
            R"("lastUpdateDate":"2025-01-02T03:04:05.006Z","autoUpdateDuration":0,)"
            R"("subscriptionInfo":{"upload":1,"download":2,"total":3,"expire":4},)"
            R"("autoUpdate":false,"selectedMap":{},"unfoldSet":[],"overwriteType":"standard",)"
            R"("scriptId":null,"order":2})");
  EXPECT_EQ(json.get<Profile>(), profile);
}

class ProfilesStoreTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    source_ = std::make_unique<DatabaseAppDataSource>(database());
    container_.setStartValue(appDataSourceProvider, source_.get());
  }
  ProfilesNotifier& store() { return container_.notifier(profilesProvider); }
  QList<Profile> stored() { return await(database().profilesDao().profilesQuery()); }

  // Declared first so that it outlives the container, which points to it.
  std::unique_ptr<DatabaseAppDataSource> source_;
  ProviderContainer container_;
};

TEST_F(ProfilesStoreTest, PutProfileReplacesOrAppendsWithAUniqueLabel) {
  store().putProfile(makeProfile(1, QStringLiteral("Office")));
  // The spaces are trimmed before the comparison, so this label collides with the first and
  // becomes Office(1).
  store().putProfile(makeProfile(2, QStringLiteral(" Office ")));
  // A profile is not compared with its own old entry; otherwise this put would get a numbered
  // label as well.
  store().putProfile(makeProfile(1, QStringLiteral("Office")));  // the same id keeps its label
  const QList<Profile> list = container_.read(profilesProvider);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].label, QStringLiteral("Office"));
  EXPECT_EQ(list[1].label, QStringLiteral("Office(1)"));
  EXPECT_TRUE(waitUntil([&] { return stored() == list; }));
}

TEST_F(ProfilesStoreTest, SetProfilesKeepsTheListAndStoresIndexOrder) {
  store().setProfiles({makeProfile(1, {}, 0), makeProfile(2, {}, 1), makeProfile(3, {}, 2)});
  const QList<Profile> reversed{makeProfile(3, {}, 2), makeProfile(2, {}, 1),
                                makeProfile(1, {}, 0)};
  store().setProfiles(reversed);
  EXPECT_EQ(container_.read(profilesProvider), reversed);  // orders in memory stay as given
  QList<Profile> expected = reversed;
  // In memory the orders stay 2, 1, 0, while the table numbers the same profiles 3, 2, 1 as 0, 1,
  // 2.
  for (qsizetype i = 0; i < expected.size(); ++i) expected[i].order = i;
  EXPECT_TRUE(waitUntil([&] { return stored() == expected; }));
}

TEST_F(ProfilesStoreTest, DeleteProfileDropsItFromTheListAndTheTable) {
  store().setProfiles({makeProfile(1, {}, 0), makeProfile(2, {}, 1)});
  store().deleteProfile(1);
  store().deleteProfile(7);  // unknown ids change nothing
  // The remaining profile keeps order 1, so a delete does not renumber the others.
  const QList<Profile> expected{makeProfile(2, {}, 1)};
  EXPECT_EQ(container_.read(profilesProvider), expected);
  EXPECT_TRUE(waitUntil([&] { return stored() == expected; }));
}

}  // namespace
