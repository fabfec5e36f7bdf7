/*
 * Wraps a delete by key in a database write, skipping the SQL for an empty list.
 */
#include "profiles/private/row_deletion.h"

// The table is captured by reference, so it must outlive the write, as the database_schema
// constants do.
QFuture<int> deleteRowsById(AppDatabase& database, const TableSchema& table, Json ids) {
  return database.write(
      [&table, ids = std::move(ids)](DatabaseConnection& connection, TableChanges& changes) {
        if (ids.empty()) return 0;
        const int deleted = connection.deleteWhereKeyIn(table, ids);
        if (deleted > 0) changes.report(table.table, TableChangeKind::remove);
        return deleted;
      });
}
