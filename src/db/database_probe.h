#pragma once

#include "common/result.h"
#include "db/sqlite.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace quorv::db {

// What a read-only reading of a database file met.
struct FileReading {
    bool opened = false;                 // the read-only opening worked
    std::set<std::string> tables;        // the program's tables ("workers", "cards", "devices", "events") it holds
    std::optional<std::string> failure;  // SQLite's text where the reading stopped
    // The failure is one only a read-only connection meets (a journal to roll back, a WAL file, a
    // lock held by another connection): the normal opening gets past it.
    bool left_to_normal_opening = false;
};

// Reads a database file read-only, without changing a byte of it: the schema and every row and
// column of the program's tables it holds.
FileReading read_database_file(const std::filesystem::path& file);

// Reads an existing database file as read_database_file does. Returns SQLite's error text when the
// file cannot be opened or read that way; nothing when it reads, or when there is no file yet.
std::optional<std::string> probe_database(const std::filesystem::path& file);

// Whether the open database holds one of the program's tables at least.
Result<bool> holds_program_tables(Database& db);

}  // namespace quorv::db
