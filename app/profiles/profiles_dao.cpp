/*
 * Converts profiles between the model and their table. One-time and watched reads share
 * readProfiles, so both give the same order. Writes encode the profile into column values before
 * the callback is handed to the database, so the callback does not depend on the caller's objects.
 * Each write reports its change to the table after the SQL has succeeded.
 */
#include "profiles/profiles_dao.h"

#include "profiles/app_database.h"
#include "profiles/private/column_codecs.h"
#include "profiles/private/row_deletion.h"

using namespace column_codecs;

namespace {

// SQLite sorts NULL first when ascending, hence NULLS LAST; the id settles ties. Ids 4, 2 and 3
// with orders 1, NULL and 1 come out as 3, 4, 2.
const std::string& selectProfiles() {
  static const std::string select = database_schema::profiles.selectAll() + " ORDER BY " +
                                    database_schema::quoted(profile_columns::order.name) +
                                    " ASC NULLS LAST, " +
                                    database_schema::quoted(profile_columns::id.name) + " ASC";
  return select;
}

Profile profileFromRow(const TableRow& row) {
  namespace c = profile_columns;
  Profile profile;
  profile.id = row[c::id].getInt64();
  profile.label = readText(row[c::label]);
  profile.currentGroupName = readOptionalText(row[c::currentGroupName]);
  profile.url = readText(row[c::url]);
  // A NULL is not decoded; the field keeps the value a new Profile has.
  if (!row[c::lastUpdateDate].isNull())
    profile.lastUpdateDate = readDateTime(row[c::lastUpdateDate]);
  profile.overwriteType = readMember<OverwriteType>(row[c::overwriteType]);
  profile.scriptId = readOptionalInteger(row[c::scriptId]);
  profile.autoUpdateDuration =
      std::chrono::milliseconds(row[c::autoUpdateDurationMillis].getInt64());
  if (!row[c::subscriptionInfo].isNull())
    profile.subscriptionInfo = readJson<SubscriptionInfo>(row[c::subscriptionInfo]);
  profile.autoUpdate = row[c::autoUpdate].getInt64() != 0;
  profile.selectedMap = readJson<QMap<QString, QString>>(row[c::selectedMap]);
  profile.unfoldSet = readJson<QSet<QString>>(row[c::unfoldSet]);
  profile.order = readOptionalInteger(row[c::order]);
  return profile;
}

}  // namespace

ProfilesCompanion ProfilesDao::profileToCompanion(const Profile& profile,
                                                  std::optional<qint64> order) {
  ProfilesCompanion companion;
  companion.id = profile.id;
  companion.label = profile.label;
  // An unset value still makes the companion's field present, so an upsert writes NULL over the
  // stored value instead of leaving it.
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
  // Tests whether an order was given, not its value, so 0 counts. Without one on either side the
  // column becomes NULL.
  companion.order = order ? order : profile.order;
  return companion;
}

QList<Profile> ProfilesDao::readProfiles(DatabaseConnection& connection) {
  const auto rows = connection.statement(selectProfiles());
  QList<Profile> profiles;
  // One TableRow serves the whole loop: each step moves the statement it wraps to the next row.
  const TableRow row(*rows, database_schema::profiles);
  while (rows->executeStep()) profiles.append(profileFromRow(row));
  return profiles;
}

QFuture<QList<Profile>> ProfilesDao::profilesQuery() { return database_.read(&readProfiles); }

std::unique_ptr<DatabaseWatch> ProfilesDao::watchProfiles(
    std::function<void(const QList<Profile>&)> onData, DatabaseWatch::ErrorHandler onError) {
  return std::make_unique<WatchedQuery<QList<Profile>>>(
      database_, DatabaseTable::profiles, &readProfiles, std::move(onData), std::move(onError));
}

// The id is taken from the profile and not from the last inserted rowid, which an upsert that only
// updates does not set. The change is reported as an insert in both cases.
QFuture<qint64> ProfilesDao::upsertProfile(const Profile& profile, std::optional<qint64> order) {
  return database_.write([row = profileToCompanion(profile, order).columns(), id = profile.id](
                             DatabaseConnection& connection, TableChanges& changes) {
    connection.upsert(database_schema::profiles, row);
    changes.report(DatabaseTable::profiles, TableChangeKind::insert);
    return id;
  });
}

// Ids 7 and 3 are stored with orders 0 and 1, and stored profiles with other ids are deleted along
// with their links. An empty list therefore empties the table. If an id occurs twice, the later
// entry wins.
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
    // A removal is reported even if no row went, since replaceAllRows gives no count.
    changes.report(DatabaseTable::profiles, TableChangeKind::remove);
  });
}

// The id travels as a one-element array, 7 as [7]; the result is 0 if no profile has it.
QFuture<int> ProfilesDao::deleteProfile(qint64 id) {
  return deleteRowsById(database_, database_schema::profiles, Json::array({id}));
}
