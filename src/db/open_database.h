#pragma once

#include "db/sqlite.h"
#include "db/unfinished_cards_rebuild.h"

#include <filesystem>
#include <optional>

namespace quorv::db {

// Opens the file (creating it if missing) with foreign keys on. On failure logs
// "Błąd otwarcia bazy danych quorv.db: …" and returns "Failed to open database: …".
Result<Database> open_connection(const std::filesystem::path& file);

// An opening's connection, or why there is none.
struct Opening {
    std::optional<Database> db{};
    Error error{};                                            // when there is no connection
    std::optional<UnfinishedCardsRebuild> unfinished_rebuild{};  // when that is why
    std::optional<Error> indexes_not_built{};  // an opened file whose unique event indexes could not be built
};

// Opens the database file and brings it into shape: creates missing tables, finishes a rebuild of `cards` an
// earlier version left unfinished, rebuilds tables whose definition differs from the canonical one, repairs
// `_cards_old` references, removes repeated events, creates the event indexes and removes work-time events
// without a tag (after a safety copy). Every step logs its own failure and the next one runs, but for two: a
// file that cannot be opened, and a rebuild of `cards` that cannot be finished, which stops the opening before
// any other step could point what names the old table at `cards`. The safety copy is written beside
// `copies_beside`, with its rights: the file opened itself unless another is named (the live database, for a
// copy of a file to import).
Opening open_and_repair(const std::filesystem::path& file, const std::filesystem::path& copies_beside = {});

// open_and_repair's connection, or its error.
Result<Database> open_database(const std::filesystem::path& file, const std::filesystem::path& copies_beside = {});

}  // namespace quorv::db
