#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "profiles/database_table.h"
#include "profiles/sql_value.h"

// How a column is declared; a truth column is an INTEGER that holds only 0 or 1.
enum class ColumnType { integer, text, truth };

struct ColumnSpec {
  std::string_view name;
  ColumnType type = ColumnType::integer;
  bool notNull = false;
  bool required = false;  // must be present in an insert
  // The table whose key this column holds; deleting that row deletes this one.
  std::string_view references = {};
};

struct TableSchema {
  std::string_view name;
  DatabaseTable table;
  // The first column is the primary key.
  std::vector<ColumnSpec> columns;
  // The profile_rule_mapping column that references this table's rows, if any.
  std::string_view linkColumn = {};

  const ColumnSpec& key() const { return columns.front(); }
  // The position of the column in `columns` and in the rows of `selectAll`.
  int position(const ColumnSpec& column) const;
  // SELECT of every column in column order FROM the table, without a condition.
  std::string selectAll() const;
};

// The tables' columns, each written once: the companions, the schema and the reads use them.
namespace profile_columns {
inline constexpr ColumnSpec id{"id", ColumnType::integer, true};
inline constexpr ColumnSpec label{"label", ColumnType::text, true, true};
inline constexpr ColumnSpec currentGroupName{"current_group_name", ColumnType::text};
inline constexpr ColumnSpec url{"url", ColumnType::text, true, true};
inline constexpr ColumnSpec lastUpdateDate{"last_update_date"};
inline constexpr ColumnSpec overwriteType{"overwrite_type", ColumnType::text, true};
inline constexpr ColumnSpec scriptId{"script_id"};
inline constexpr ColumnSpec autoUpdateDurationMillis{"auto_update_duration_millis",
                                                     ColumnType::integer, true, true};
inline constexpr ColumnSpec subscriptionInfo{"subscription_info", ColumnType::text};
inline constexpr ColumnSpec autoUpdate{"auto_update", ColumnType::truth, true, true};
inline constexpr ColumnSpec selectedMap{"selected_map", ColumnType::text, true};
inline constexpr ColumnSpec unfoldSet{"unfold_set", ColumnType::text, true};
inline constexpr ColumnSpec order{"order"};
}  // namespace profile_columns

namespace script_columns {
inline constexpr ColumnSpec id{"id", ColumnType::integer, true};
inline constexpr ColumnSpec label{"label", ColumnType::text, true, true};
inline constexpr ColumnSpec lastUpdateTime{"last_update_time", ColumnType::integer, true, true};
}  // namespace script_columns

namespace rule_columns {
inline constexpr ColumnSpec id{"id", ColumnType::integer, true};
inline constexpr ColumnSpec value{"value", ColumnType::text, true, true};
}  // namespace rule_columns

// profile_rule_mapping: the links between rules and profiles.
namespace link_columns {
inline constexpr ColumnSpec id{"id", ColumnType::text, true, true};
inline constexpr ColumnSpec profileId{"profile_id", ColumnType::integer, false, false, "profiles"};
inline constexpr ColumnSpec ruleId{"rule_id", ColumnType::integer, true, true, "rules"};
inline constexpr ColumnSpec scene{"scene", ColumnType::text};
inline constexpr ColumnSpec order{"order", ColumnType::text};
}  // namespace link_columns

namespace database_schema {

// Kept in the file's user_version; there are no migration steps.
constexpr int kVersion = 1;

extern const TableSchema profiles;
extern const TableSchema scripts;
extern const TableSchema rules;
extern const TableSchema profileRuleMapping;

// The statements that create the schema, in creation order: the four tables, then the index.
const std::vector<std::string>& creationStatements();

// Fails with an invalid-data error naming the table and every failing column when a present
// NOT NULL column holds NULL or, for an insert, a required column is absent.
void checkIntegrity(const TableSchema& table, const ColumnValues& row, bool isInsert);

// The identifier in double quotes, as SQL writes it.
std::string quoted(std::string_view identifier);

}  // namespace database_schema
