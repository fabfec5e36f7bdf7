#pragma once

#include <string_view>
#include <vector>

#include "profiles/database_table.h"
#include "profiles/sql_value.h"

struct ColumnSpec {
  std::string_view name;
  bool notNull = false;
  bool required = false;  // must be present in an insert
};

struct TableSchema {
  std::string_view name;
  DatabaseTable table;
  std::vector<ColumnSpec> columns;
};

namespace database_schema {

// Kept in the file's user_version; there are no migration steps.
constexpr int kVersion = 1;

extern const TableSchema profiles;
extern const TableSchema scripts;
extern const TableSchema rules;
extern const TableSchema profileRuleMapping;

// The statements that create the schema, in creation order: the four tables, then the index.
const std::vector<std::string_view>& creationStatements();

// Fails with an invalid-data error naming the table and every failing column when a present
// NOT NULL column holds NULL or, for an insert, a required column is absent.
void checkIntegrity(const TableSchema& table, const ColumnValues& row, bool isInsert);

}  // namespace database_schema
