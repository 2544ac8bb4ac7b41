#include "db/schema.h"

namespace quorv::db {

const std::array<TableSchema, 4>& canonical_tables() {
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
         {"id", "first_name", "last_name", "position", "department", "password"}},
        {"cards",
         "CREATE TABLE IF NOT EXISTS cards (\n"
         "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
         "    token TEXT NOT NULL UNIQUE,\n"
         "    worker_id INTEGER,\n"
         "    FOREIGN KEY (worker_id) REFERENCES workers (id) ON DELETE SET NULL\n"
         ")",
         {"id", "token", "worker_id"}},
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
          "based_on_event_id"}},
        {"devices",
         "CREATE TABLE IF NOT EXISTS devices (\n"
         "    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
         "    mac TEXT NOT NULL UNIQUE,\n"
         "    alias TEXT,\n"
         "    server_auth TEXT,\n"
         "    model_number INTEGER,\n"
         "    connection INTEGER\n"
         ")",
         {"id", "mac", "alias", "server_auth", "model_number", "connection"}},
    }};
    return tables;
}

const TableSchema* find_canonical_table(std::string_view name) {
    for (const auto& table : canonical_tables())
        if (table.name == name) return &table;
    return nullptr;
}

std::vector<std::string> create_schema() {
    std::vector<std::string> statements;
    for (const auto& table : canonical_tables()) statements.emplace_back(table.create_sql);
    return statements;
}

const char* const kCreateEventIndexes =
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_events_uniq_with_card "
    "ON events (card_id, occurred_at, event_type, event_marker) WHERE card_id IS NOT NULL;\n"
    "CREATE UNIQUE INDEX IF NOT EXISTS idx_events_uniq_no_card "
    "ON events (occurred_at, event_type, event_marker) WHERE card_id IS NULL;\n"
    "CREATE INDEX IF NOT EXISTS idx_events_natural ON events (occurred_at, event_type, event_marker);";

std::filesystem::path database_path(const std::filesystem::path& documents) {
    return documents / "Brannomark" / "quorv.db";
}

}  // namespace quorv::db
