#include "profiles/private/database_schema.h"

#include <QStringList>
#include <algorithm>

#include "profiles/database_error.h"

namespace database_schema {

const TableSchema profiles{"profiles",
                           DatabaseTable::profiles,
                           {{"id", true, false},
                            {"label", true, true},
                            {"current_group_name", false, false},
                            {"url", true, true},
                            {"last_update_date", false, false},
                            {"overwrite_type", true, false},
                            {"script_id", false, false},
                            {"auto_update_duration_millis", true, true},
                            {"subscription_info", false, false},
                            {"auto_update", true, true},
                            {"selected_map", true, false},
                            {"unfold_set", true, false},
                            {"order", false, false}}};

const TableSchema scripts{
    "scripts",
    DatabaseTable::scripts,
    {{"id", true, false}, {"label", true, true}, {"last_update_time", true, true}}};

const TableSchema rules{
    "rules", DatabaseTable::rules, {{"id", true, false}, {"value", true, true}}};

const TableSchema profileRuleMapping{"profile_rule_mapping",
                                     DatabaseTable::profileRuleMapping,
                                     {{"id", true, true},
                                      {"profile_id", false, false},
                                      {"rule_id", true, true},
                                      {"scene", false, false},
                                      {"order", false, false}}};

const std::vector<std::string_view>& creationStatements() {
  static const std::vector<std::string_view> statements{
      R"(CREATE TABLE IF NOT EXISTS "profiles" ("id" INTEGER NOT NULL, "label" TEXT NOT NULL, )"
      R"("current_group_name" TEXT NULL, "url" TEXT NOT NULL, "last_update_date" INTEGER NULL, )"
      R"("overwrite_type" TEXT NOT NULL, "script_id" INTEGER NULL, )"
      R"("auto_update_duration_millis" INTEGER NOT NULL, "subscription_info" TEXT NULL, )"
      R"("auto_update" INTEGER NOT NULL CHECK ("auto_update" IN (0, 1)), )"
      R"("selected_map" TEXT NOT NULL, "unfold_set" TEXT NOT NULL, "order" INTEGER NULL, )"
      R"(PRIMARY KEY ("id")))",
      R"(CREATE TABLE IF NOT EXISTS "scripts" ("id" INTEGER NOT NULL, "label" TEXT NOT NULL, )"
      R"("last_update_time" INTEGER NOT NULL, PRIMARY KEY ("id")))",
      R"(CREATE TABLE IF NOT EXISTS "rules" ("id" INTEGER NOT NULL, "value" TEXT NOT NULL, )"
      R"(PRIMARY KEY ("id")))",
      R"(CREATE TABLE IF NOT EXISTS "profile_rule_mapping" ("id" TEXT NOT NULL, )"
      R"("profile_id" INTEGER NULL REFERENCES profiles (id) ON DELETE CASCADE, )"
      R"("rule_id" INTEGER NOT NULL REFERENCES rules (id) ON DELETE CASCADE, )"
      R"("scene" TEXT NULL, "order" TEXT NULL, PRIMARY KEY ("id")))",
      R"(CREATE INDEX idx_profile_scene_order ON profile_rule_mapping (profile_id, scene, "order"))"};
  return statements;
}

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
