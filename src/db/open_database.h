#pragma once

#include "db/sqlite.h"

#include <filesystem>

namespace quorv::db {

// Opens the file (creating it if missing) with foreign keys on. On failure logs
// "Błąd otwarcia bazy danych quorv.db: …" and returns "Failed to open database: …".
Result<Database> open_connection(const std::filesystem::path& file);

// Opens the database file and brings it into shape: creates missing tables, finishes a rebuild of `cards` an
// earlier version left unfinished, rebuilds tables whose definition differs from the canonical one, repairs
// `_cards_old` references, removes repeated events, creates the event indexes and removes work-time events
// without a tag (after a safety copy). Every step logs its own failure and the next one runs; only a failure
// to open the file is returned. The safety copy is written beside `copies_beside`, with its rights: the file
// opened itself unless another is named (the live database, for a copy of a file to import).
Result<Database> open_database(const std::filesystem::path& file, const std::filesystem::path& copies_beside = {});

}  // namespace quorv::db
