#pragma once

#include "db/safety_copy.h"
#include "db/sqlite.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::db {

// The table's CREATE TABLE text, its name matched in any case as SQLite matches it; nullopt when
// there is no such table or it cannot be read.
std::optional<std::string> stored_table_sql(Database& db, std::string_view table);

// The column names the table has now, in lower case (SQLite matches them in any case); nullopt
// after logging a failure.
std::optional<std::set<std::string>> current_columns(Database& db, const std::string& table);

// Rebuilds the table in its canonical form when its stored definition differs, copying the rows of the
// columns both forms share. Rows the new constraints refuse are dropped only after the safety copy.
void rebuild_table(Database& db, std::string_view table, std::string_view create_sql,
                   const std::vector<std::string_view>& expected_columns, SafetyCopy& safety_copy);

// Brings workers, cards, devices and events (in that order) to their canonical form.
void add_missing_columns(Database& db, SafetyCopy& safety_copy);

}  // namespace quorv::db
