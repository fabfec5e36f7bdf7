#pragma once

#include <QFuture>

#include "profiles/app_database.h"
#include "profiles/private/database_schema.h"

// Deletes the rows of the table whose id is among the ids (a JSON array) and reports the delete
// when a row went; the number of deleted rows.
QFuture<int> deleteRowsById(AppDatabase& database, const TableSchema& table, Json ids);
