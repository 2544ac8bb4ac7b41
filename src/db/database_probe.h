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
    ours,     // workers, cards and events, devices or not, each with `id` and the columns a row cannot be kept without
    foreign,  // some of them, but not those three, or one without those columns
};

// Reads an existing database file read-only, without changing a byte of it: the schema, the columns
// of the program's tables it holds and every row and column of them. Returns SQLite's error when the
// file cannot be read that way; nothing when it reads, when there is no file yet, or when only the
// normal opening gets past what stopped the reading (it cannot be opened, a journal to roll back, a
// WAL file, a lock held by another connection).
std::optional<Error> probe_database(const std::filesystem::path& file);

// Reads an open database as probe_database reads its file; SQLite's error where it stopped.
Result<ProgramTables> read_program_tables(Database& db);

// SQLite's check of every page of an open database, its indexes and their agreement with the
// tables: nothing when the file is sound, else the first thing it found or SQLite's error text.
std::optional<std::string> check_every_page(Database& db);

}  // namespace quorv::db
