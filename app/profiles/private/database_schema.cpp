/*
 * Describes the four tables as data and derives the CREATE and SELECT texts from it, so the column
 * lists cannot drift apart. The same descriptions drive checkIntegrity, which tests a row before
 * it is written, and position, which finds a column in a result row. The statement list is built
 * at its first call, from table constants that must be initialised by then.
 */
#include "profiles/private/database_schema.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "profiles/database_error.h"

// Quotes inside the identifier are not doubled, so it must contain none. Quoting is what lets a
// keyword such as order be a column name.
std::string database_schema::quoted(std::string_view identifier) {
  return '"' + std::string(identifier) + '"';
}

namespace {

std::string columnList(const std::vector<ColumnSpec>& columns) {
  std::string list;
  for (const ColumnSpec& column : columns) {
    if (!list.empty()) list += ", ";
    list += database_schema::quoted(column.name);
  }
  return list;
}

}  // namespace

namespace database_schema {

namespace {

// Resolves the table name in a column's references; an unknown name is a programming error and
// throws.
const TableSchema& tableNamed(std::string_view name) {
  for (const TableSchema* table : {&profiles, &scripts, &rules, &profileRuleMapping})
    if (table->name == name) return *table;
  throw std::logic_error("no table " + std::string(name));
}

// profile_id becomes "profile_id" INTEGER NULL REFERENCES profiles (id) ON DELETE CASCADE. The
// cascade acts only on a connection that enforces foreign keys, so deletes here must not count on
// it. The required flag leaves no trace in the SQL; only checkIntegrity uses it.
std::string declaration(const ColumnSpec& column) {
  std::string text = quoted(column.name);
  text += column.type == ColumnType::text ? " TEXT" : " INTEGER";
  text += column.notNull ? " NOT NULL" : " NULL";
  if (column.type == ColumnType::truth) text += " CHECK (" + quoted(column.name) + " IN (0, 1))";
  if (!column.references.empty())
    text += " REFERENCES " + std::string(column.references) + " (" +
            std::string(tableNamed(column.references).key().name) + ") ON DELETE CASCADE";
  return text;
}

// A sole INTEGER primary key is SQLite's rowid, so an insert without an id gets one assigned. That
// is why the integer ids are not marked required, while the text id of the mapping table is.
std::string creation(const TableSchema& table) {
  std::string text = "CREATE TABLE IF NOT EXISTS " + quoted(table.name) + " (";
  for (const ColumnSpec& column : table.columns) text += declaration(column) + ", ";
  return text + "PRIMARY KEY (" + quoted(table.key().name) + "))";
}

}  // namespace

// The key must stay first, because key() takes the front column.
const TableSchema profiles{
    "profiles",
    DatabaseTable::profiles,
    {profile_columns::id, profile_columns::label, profile_columns::currentGroupName,
     profile_columns::url, profile_columns::lastUpdateDate, profile_columns::overwriteType,
     profile_columns::scriptId, profile_columns::autoUpdateDurationMillis,
     profile_columns::subscriptionInfo, profile_columns::autoUpdate, profile_columns::selectedMap,
     profile_columns::unfoldSet, profile_columns::order},
    link_columns::profileId.name};

// Without a link column, deleting scripts touches no other table.
const TableSchema scripts{
    "scripts",
    DatabaseTable::scripts,
    {script_columns::id, script_columns::label, script_columns::lastUpdateTime}};

const TableSchema rules{"rules",
                        DatabaseTable::rules,
                        {rule_columns::id, rule_columns::value},
                        link_columns::ruleId.name};

const TableSchema profileRuleMapping{
    "profile_rule_mapping",
    DatabaseTable::profileRuleMapping,
    {link_columns::id, link_columns::profileId, link_columns::ruleId, link_columns::scene,
     link_columns::order}};

// The index comes last because its table must exist. It has no IF NOT EXISTS, so the list cannot
// run twice on the same file.
const std::vector<std::string>& creationStatements() {
  static const std::vector<std::string> statements{
      creation(profiles), creation(scripts), creation(rules), creation(profileRuleMapping),
      "CREATE INDEX idx_profile_scene_order ON " + quoted(profileRuleMapping.name) + " (" +
          columnList({link_columns::profileId, link_columns::scene, link_columns::order}) + ")"};
  return statements;
}

// Walks the table's columns, not the row's, so a column the table does not have goes unnoticed
// here. An empty rules row fails on value alone, since id is not required. All failures are
// gathered before the throw.
void checkIntegrity(const TableSchema& table, const ColumnValues& row, bool isInsert) {
  QStringList failures;
  for (const ColumnSpec& column : table.columns) {
    const auto present = std::find_if(row.cbegin(), row.cend(), [&](const ColumnValue& value) {
      return value.column == column.name;
    });
    const QString name = QString::fromLatin1(column.name.data(), qsizetype(column.name.size()));
    if (present == row.cend()) {
      if (isInsert && column.required)
        failures << name + QStringLiteral(": value required, but not present");
    } else if (column.notNull && std::holds_alternative<std::nullptr_t>(present->value)) {
      failures << name + QStringLiteral(": column is not nullable and has no default");
    }
  }
  if (failures.isEmpty()) return;
  throw DatabaseError(QStringLiteral("Invalid data for table %1: %2")
                          .arg(QString::fromLatin1(table.name.data(), qsizetype(table.name.size())),
                               failures.join(QStringLiteral("; "))));
}

}  // namespace database_schema

// Columns are matched by name only, so the id of another table is accepted as this table's id.
int TableSchema::position(const ColumnSpec& column) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == column.name) return int(i);
  throw std::logic_error("no column " + std::string(column.name) + " in " + std::string(name));
}

// Naming the columns instead of using * makes the result follow position(), whatever order the
// file's table has.
std::string TableSchema::selectAll() const {
  return "SELECT " + columnList(columns) + " FROM " + database_schema::quoted(name);
}
