#include "profiles/profiles_dao.h"

#include "profiles/app_database.h"
#include "profiles/private/column_codecs.h"
#include "profiles/private/row_deletion.h"

using namespace column_codecs;

namespace {

const std::string kSelectProfiles =
    R"(SELECT "id", "label", "current_group_name", "url", "last_update_date", "overwrite_type", )"
    R"("script_id", "auto_update_duration_millis", "subscription_info", "auto_update", )"
    R"("selected_map", "unfold_set", "order" FROM "profiles" )"
    R"(ORDER BY "order" ASC NULLS LAST, "id" ASC)";

Profile profileFromRow(const SQLite::Statement& row) {
  Profile profile;
  profile.id = row.getColumn(0).getInt64();
  profile.label = readText(row.getColumn(1));
  profile.currentGroupName = readOptionalText(row.getColumn(2));
  profile.url = readText(row.getColumn(3));
  if (!row.getColumn(4).isNull()) profile.lastUpdateDate = readDateTime(row.getColumn(4));
  profile.overwriteType = readMember<OverwriteType>(row.getColumn(5));
  profile.scriptId = readOptionalInteger(row.getColumn(6));
  profile.autoUpdateDuration = std::chrono::milliseconds(row.getColumn(7).getInt64());
  if (!row.getColumn(8).isNull())
    profile.subscriptionInfo = readJson<SubscriptionInfo>(row.getColumn(8));
  profile.autoUpdate = row.getColumn(9).getInt64() != 0;
  profile.selectedMap = readJson<QMap<QString, QString>>(row.getColumn(10));
  profile.unfoldSet = readJson<QSet<QString>>(row.getColumn(11));
  profile.order = readOptionalInteger(row.getColumn(12));
  return profile;
}

}  // namespace

ProfilesCompanion ProfilesDao::profileToCompanion(const Profile& profile,
                                                  std::optional<qint64> order) {
  ProfilesCompanion companion;
  companion.id = profile.id;
  companion.label = profile.label;
  companion.currentGroupName = profile.currentGroupName;
  companion.url = profile.url;
  companion.lastUpdateDate = profile.lastUpdateDate;
  companion.overwriteType = profile.overwriteType;
  companion.scriptId = profile.scriptId;
  companion.autoUpdateDurationMillis =
      std::chrono::duration_cast<std::chrono::milliseconds>(profile.autoUpdateDuration).count();
  companion.subscriptionInfo = profile.subscriptionInfo;
  companion.autoUpdate = profile.autoUpdate;
  companion.selectedMap = profile.selectedMap;
  companion.unfoldSet = profile.unfoldSet;
  companion.order = order ? order : profile.order;
  return companion;
}

QList<Profile> ProfilesDao::readProfiles(DatabaseConnection& connection) {
  const auto rows = connection.statement(kSelectProfiles);
  QList<Profile> profiles;
  while (rows->executeStep()) profiles.append(profileFromRow(*rows));
  return profiles;
}

QFuture<QList<Profile>> ProfilesDao::profilesQuery() { return database_.read(&readProfiles); }

std::unique_ptr<DatabaseWatch> ProfilesDao::watchProfiles(
    std::function<void(const QList<Profile>&)> onData, DatabaseWatch::ErrorHandler onError) {
  return std::make_unique<WatchedQuery<QList<Profile>>>(
      database_, DatabaseTable::profiles, &readProfiles, std::move(onData), std::move(onError));
}

QFuture<qint64> ProfilesDao::upsertProfile(const Profile& profile, std::optional<qint64> order) {
  return database_.write([row = profileToCompanion(profile, order).columns(), id = profile.id](
                             DatabaseConnection& connection, TableChanges& changes) {
    connection.upsert(database_schema::profiles, row);
    changes.report(DatabaseTable::profiles, TableChangeKind::insert);
    return id;
  });
}

QFuture<void> ProfilesDao::setProfiles(const QList<Profile>& profiles) {
  QList<ColumnValues> rows;
  Json ids = Json::array();
  for (qsizetype i = 0; i < profiles.size(); ++i) {
    rows.append(profileToCompanion(profiles[i], i).columns());
    ids.push_back(profiles[i].id);
  }
  return database_.write([rows = std::move(rows), ids = std::move(ids)](
                             DatabaseConnection& connection, TableChanges& changes) {
    connection.replaceAllRows(database_schema::profiles, rows, ids);
    changes.report(DatabaseTable::profiles, TableChangeKind::insert);
    changes.report(DatabaseTable::profiles, TableChangeKind::remove);
  });
}

QFuture<int> ProfilesDao::deleteProfile(qint64 id) {
  return deleteRowsById(database_, database_schema::profiles, Json::array({id}));
}
