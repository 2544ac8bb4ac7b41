#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::db {

// One table of the canonical schema: its name, its CREATE TABLE text, its columns in order and the
// columns a row cannot be kept without (`id` and those declared NOT NULL).
struct TableSchema {
    std::string_view name;
    std::string_view create_sql;
    std::vector<std::string_view> columns;
    std::vector<std::string_view> required;
};

// The four tables in the order workers, cards, events, devices.
const std::array<TableSchema, 4>& canonical_tables();
// The table of that name, or nullptr.
const TableSchema* find_canonical_table(std::string_view name);

// The four canonical CREATE TABLE statements, in the order workers, cards, events, devices.
std::vector<std::string> create_schema();

// One index of `events`.
struct IndexSchema {
    std::string_view name;
    std::string_view create_sql;
};

// The three indexes of `events` in the order they are created: the two unique ones, then the plain one.
const std::array<IndexSchema, 3>& event_indexes();
// The three index statements as one batch.
std::string create_event_indexes_batch();

// A schema text in the form two definitions are compared in: lower case, without white space,
// semicolons and the words IF NOT EXISTS.
std::string normalise_schema_sql(std::string_view sql);

// A table or column name in the form SQLite compares names in: ASCII letters in lower case.
std::string name_as_compared(std::string_view name);

// quorv.db under the program's folder in the given Documents folder.
std::filesystem::path database_path(const std::filesystem::path& documents);

}  // namespace quorv::db
