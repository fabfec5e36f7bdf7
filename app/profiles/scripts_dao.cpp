/*
 * Reads and writes the scripts table, turning each script into a row and back. The one-shot query
 * and the watch share readScripts, so both give the same order. Writes report the table they
 * touched, which is the one the watch is registered for.
 */
#include "profiles/scripts_dao.h"

#include "profiles/app_database.h"
#include "profiles/private/column_codecs.h"
#include "profiles/private/row_deletion.h"

using namespace column_codecs;

ScriptsCompanion ScriptsDao::scriptToCompanion(const Script& script) {
  return ScriptsCompanion{script.id, script.label, script.lastUpdateTime};
}

QList<Script> ScriptsDao::readScripts(DatabaseConnection& connection) {
  namespace c = script_columns;
  // Built on the first call and reused, as the text doesn't depend on any argument.
  static const std::string select =
      database_schema::scripts.selectAll() + " ORDER BY " + database_schema::quoted(c::id.name);
  const auto rows = connection.statement(select);
  // Made once before the loop; its cells follow the statement as it steps from row to row.
  const TableRow row(*rows, database_schema::scripts);
  QList<Script> scripts;
  while (rows->executeStep())
    scripts.append(Script{row[c::id].getInt64(), readText(row[c::label]),
                          readDateTime(row[c::lastUpdateTime])});
  return scripts;
}

QFuture<QList<Script>> ScriptsDao::scriptsQuery() { return database_.read(&readScripts); }

std::unique_ptr<DatabaseWatch> ScriptsDao::watchScripts(
    std::function<void(const QList<Script>&)> onData, DatabaseWatch::ErrorHandler onError) {
  return std::make_unique<WatchedQuery<QList<Script>>>(
      database_, DatabaseTable::scripts, &readScripts, std::move(onData), std::move(onError));
}

QFuture<void> ScriptsDao::upsertScript(const Script& script) {
  return database_.write([row = scriptToCompanion(script).columns()](DatabaseConnection& connection,
                                                                     TableChanges& changes) {
    connection.upsert(database_schema::scripts, row);
    // Reported as an insert even when the id was already stored, as no lookup is made first.
    changes.report(DatabaseTable::scripts, TableChangeKind::insert);
  });
}

QFuture<int> ScriptsDao::deleteScript(qint64 id) {
  // The shared deletion takes a JSON array, so id 5 is passed as [5].
  return deleteRowsById(database_, database_schema::scripts, Json::array({id}));
}
