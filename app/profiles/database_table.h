#pragma once

#include <QFlags>

// The tables of the app database, as reported by change notifications.
enum class DatabaseTable {
  profiles = 0x1,
  scripts = 0x2,
  rules = 0x4,
  profileRuleMapping = 0x8,
};
Q_DECLARE_FLAGS(DatabaseTables, DatabaseTable)
Q_DECLARE_OPERATORS_FOR_FLAGS(DatabaseTables)

enum class TableChangeKind { insert, update, remove };

// The tables a write changed. A delete in profiles or rules also counts as a delete in
// profile_rule_mapping, whose rows reference both.
class TableChanges {
 public:
  void report(DatabaseTable table, TableChangeKind kind) {
    tables_ |= table;
    if (kind == TableChangeKind::remove &&
        (table == DatabaseTable::profiles || table == DatabaseTable::rules))
      tables_ |= DatabaseTable::profileRuleMapping;
  }
  DatabaseTables tables() const { return tables_; }

 private:
  DatabaseTables tables_;
};
