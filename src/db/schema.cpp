/*
 * Keeps the definitions of the four tables and of the three indexes on events as text, and puts
 * schema text and names into one form for comparing. The list of create statements, the lookup by
 * name and the index batch are all derived from two constant arrays, so a definition is changed
 * there alone. No database is opened here: callers receive text to run or to compare.
 */
#include "db/schema.h"

#include <cctype>

namespace quorv::db {

const std::array<TableSchema, 4>& canonical_tables() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid. The column lists repeat by hand the names in the SQL text, so both must change
    // together. SQLite accepts a foreign key to a table not yet created, which lets events come
    // before devices.
    static const std::array<TableSchema, 4> tables{{
        {"workers",
         "CREATE TABLE IF NOT EXISTS workers (\n"
         "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
         "    first_name TEXT NOT NULL,\n"
         "    last_name TEXT NOT NULL,\n"
         "    position TEXT,\n"
         "    department TEXT,\n"
         "    password TEXT,\n"
         "    UNIQUE(first_name, last_name, position, department)\n"
         ")",
         {"id", "first_name", "last_name", "position", "department", "password"},
         {"id", "first_name", "last_name"}},
        {"cards",
         "CREATE TABLE IF NOT EXISTS cards (\n"
         "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
         "    token TEXT NOT NULL UNIQUE,\n"
         "    worker_id INTEGER,\n"
         "    FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE SET NULL\n"
         ")",
         {"id", "token", "worker_id"},
         {"id", "token"}},
        {"events",
         "CREATE TABLE IF NOT EXISTS events (\n"
         "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
         "    card_id INTEGER,\n"
         "    worker_id INTEGER,\n"
         "    device_id INTEGER,\n"
         "    occurred_at TEXT NOT NULL,\n"
         "    event_type TEXT NOT NULL,\n"
         "    event_marker TEXT,\n"
         "    event_source TEXT,\n"
         "    based_on_event_id INTEGER,\n"
         "    FOREIGN KEY (card_id) REFERENCES cards (id) ON DELETE CASCADE,\n"
         "    FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE CASCADE,\n"
         "    FOREIGN KEY (device_id) REFERENCES devices (id) ON DELETE CASCADE\n"
         ")",
         {"id", "card_id", "worker_id", "device_id", "occurred_at", "event_type", "event_marker", "event_source",
          "based_on_event_id"},
         {"id", "occurred_at", "event_type"}},
        {"devices",
         "CREATE TABLE IF NOT EXISTS devices (\n"
         "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
         "    mac TEXT NOT NULL UNIQUE,\n"
         "    alias TEXT,\n"
         "    server_auth TEXT,\n"
         "    model_number INTEGER,\n"
         "    connection INTEGER\n"
         ")",
         {"id", "mac", "alias", "server_auth", "model_number", "connection"},
         {"id", "mac"}},
    }};
    return tables;
}

const TableSchema* find_canonical_table(std::string_view name) {
    // The match is exact: "Workers" finds nothing unless it is first put in lower case, as
    // name_as_compared does.
    for (const auto& table : canonical_tables())
        if (table.name == name) return &table;
    return nullptr;
}

std::vector<std::string> create_schema() {
    std::vector<std::string> statements;
    for (const auto& table : canonical_tables()) statements.emplace_back(table.create_sql);
    return statements;
}

const std::array<IndexSchema, 3>& event_indexes() {
    // A unique index treats NULLs as different from each other, so events without a card would
    // never clash on card_id; the second index leaves that column out to catch them.
    static const std::array<IndexSchema, 3> indexes{{
        {"idx_events_uniq_with_card",
         "CREATE UNIQUE INDEX IF NOT EXISTS idx_events_uniq_with_card "
         "ON events (card_id, occurred_at, event_type, event_marker) WHERE card_id IS NOT NULL"},
        {"idx_events_uniq_no_card",
         "CREATE UNIQUE INDEX IF NOT EXISTS idx_events_uniq_no_card "
         "ON events (occurred_at, event_type, event_marker) WHERE card_id IS NULL"},
        {"idx_events_natural",
         "CREATE INDEX IF NOT EXISTS idx_events_natural ON events (occurred_at, event_type, event_marker)"},
    }};
    return indexes;
}

std::string create_event_indexes_batch() {
    std::string batch;
    // The stored statements have no semicolon of their own, so each gets one here to keep them
    // apart.
    for (const auto& index : event_indexes()) batch.append(index.create_sql).append(";\n");
    return batch;
}

// Works in two passes, since IF NOT EXISTS can be found as one run only after the white space is
// gone. "CREATE TABLE IF NOT EXISTS a (id);" becomes "createtableifnotexistsa(id)" and then
// "createtablea(id)". Text inside quotes is changed too, so the result is for comparing, not for
// running.
std::string normalise_schema_sql(std::string_view sql) {
    std::string compact;
    for (const char c : sql) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte) || c == ';') continue;
        compact += static_cast<char>(std::tolower(byte));
    }
    static constexpr std::string_view kIfNotExists = "ifnotexists";
    std::string out;
    for (std::size_t pos = 0; pos < compact.size();) {
        if (compact.compare(pos, kIfNotExists.size(), kIfNotExists) == 0) {
            pos += kIfNotExists.size();
        } else {
            out += compact[pos++];
        }
    }
    return out;
}

std::string name_as_compared(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::filesystem::path database_path(const std::filesystem::path& documents) {
    return documents / "Brannomark" / "quorv.db";
}

}  // namespace quorv::db
