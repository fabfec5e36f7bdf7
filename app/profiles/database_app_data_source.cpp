/*
 * Connects the app's data calls to the DAOs of the database. A watch function gives watching a
 * lambda that starts the DAO's watch; watching wraps the sink's callbacks and returns the
 * Subscription that ends them. Stores and deletions hand the DAO's future to logWriteFailure with
 * a description of the action, and return nothing to the caller about the outcome.
 */
#include "profiles/database_app_data_source.h"

#include <QPointer>
#include <memory>

#include "profiles/app_database.h"
#include "profiles/private/write_failure_log.h"
#include "profiles/profiles_dao.h"
#include "profiles/rules_dao.h"
#include "profiles/scripts_dao.h"

namespace {

// Starts a watch that delivers to the sink until the subscription ends. The subscription may end
// during a delivery, so the watch only stops delivering then and is deleted once control is back
// in the event loop (the database deletes what is left when it goes).
template <typename T, typename F>
Subscription watching(AppDatabase& database, AsyncSink<T> sink, F start) {
  // On the heap and shared by both callbacks and the subscription, because they are used after
  // this function has returned.
  const auto open = std::make_shared<bool>(true);
  std::unique_ptr<DatabaseWatch> watch = start(
      [open, data = std::move(sink.data)](const T& value) {
        // Checked at each delivery, so a value that arrives after the subscription ended does not
        // reach the sink.
        if (*open) data(value);
      },
      [open, error = std::move(sink.error)](const QString& message) {
        if (*open) error(message);
      });
  // The database becomes the owner before release() below gives up the unique_ptr, so the watch is
  // never without one.
  watch->setParent(&database);
  // The QPointer turns null when the database deletes the watch first; ending the subscription
  // after that just clears the flag.
  return Subscription([open, watch = QPointer<DatabaseWatch>(watch.release())] {
    *open = false;
    if (watch) watch->deleteLater();
  });
}

}  // namespace

Subscription DatabaseAppDataSource::watchProfiles(AsyncSink<QList<Profile>> sink) {
  // The lambda is called within watching and not kept, so capturing this does not tie the
  // subscription to the data source's lifetime.
  return watching(database_, std::move(sink), [this](auto onData, auto onError) {
    return database_.profilesDao().watchProfiles(std::move(onData), std::move(onError));
  });
}

Subscription DatabaseAppDataSource::watchScripts(AsyncSink<QList<Script>> sink) {
  return watching(database_, std::move(sink), [this](auto onData, auto onError) {
    return database_.scriptsDao().watchScripts(std::move(onData), std::move(onError));
  });
}

Subscription DatabaseAppDataSource::watchGlobalRules(AsyncSink<QList<Rule>> sink) {
  return watching(database_, std::move(sink), [this](auto onData, auto onError) {
    return database_.rulesDao().watchGlobalRules(std::move(onData), std::move(onError));
  });
}

Subscription DatabaseAppDataSource::watchAddedRules(qint64 profileId, AsyncSink<QList<Rule>> sink) {
  // Works as the watches above, with the profile's id captured by value for the DAO call.
  return watching(database_, std::move(sink), [this, profileId](auto onData, auto onError) {
    return database_.rulesDao().watchAddedRules(profileId, std::move(onData), std::move(onError));
  });
}

void DatabaseAppDataSource::storeProfile(const Profile& profile) {
  // The id goes into the description so that a failure can be traced to its profile.
  logWriteFailure(database_.profilesDao().upsertProfile(profile), database_,
                  QStringLiteral("Storing profile %1").arg(profile.id));
}

void DatabaseAppDataSource::storeProfiles(const QList<Profile>& profiles) {
  // The whole list is one DAO call with one future, so a failure is described for the list and not
  // for a single profile.
  logWriteFailure(database_.profilesDao().setProfiles(profiles), database_,
                  QStringLiteral("Storing the profiles"));
}

void DatabaseAppDataSource::deleteProfile(qint64 id) {
  logWriteFailure(database_.profilesDao().deleteProfile(id), database_,
                  QStringLiteral("Deleting profile %1").arg(id));
}

void DatabaseAppDataSource::storeScript(const Script& script) {
  logWriteFailure(database_.scriptsDao().upsertScript(script), database_,
                  QStringLiteral("Storing script %1").arg(script.id));
}

void DatabaseAppDataSource::deleteScript(qint64 id) {
  // The description is built now, before the outcome of the deletion is known.
  logWriteFailure(database_.scriptsDao().deleteScript(id), database_,
                  QStringLiteral("Deleting script %1").arg(id));
}
