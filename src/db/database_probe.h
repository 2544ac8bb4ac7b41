#pragma once

#include "common/result.h"
#include "db/sqlite.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quorv::db {

// What a file holds of the program's tables ("workers", "cards", "devices", "events", in any case).
enum class ProgramTables {
    none,     // none of them
    ours,     // one at least, each with the columns this version or an older one gives it
    foreign,  // one of them with columns of another program's
};

// What a read-only reading of a database file met.
struct FileReading {
    bool opened = false;                         // the read-only opening worked
    ProgramTables tables = ProgramTables::none;  // what the schema read before any failure tells
    std::optional<std::string> failure;          // SQLite's text where the opening or the reading stopped
    // The failure is one only a read-only connection meets (a journal to roll back, a WAL file, a
    // lock held by another connection): the normal opening gets past it.
    bool left_to_normal_opening = false;
    // Of those, a lock held by another connection, which a wait gets past without writing.
    bool held = false;
};

// Reads a database file read-only, without changing a byte of it: the schema, the columns of the
// program's tables it holds and every row and column of them.
FileReading read_database_file(const std::filesystem::path& file);

// Reads an existing database file as read_database_file does. Returns SQLite's error text when the
// file cannot be opened or read that way; nothing when it reads, or when there is no file yet.
std::optional<std::string> probe_database(const std::filesystem::path& file);

// Reads an open database as read_database_file reads its file; SQLite's error where it stopped.
Result<ProgramTables> read_program_tables(Database& db);

}  // namespace quorv::db
