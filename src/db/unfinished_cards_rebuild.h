#pragma once

#include "common/result.h"
#include "db/safety_copy.h"
#include "db/sqlite.h"

#include <filesystem>
#include <optional>

namespace quorv::db {

// Why a rebuild of `cards` that an earlier version left unfinished is unfinished still, or may be:
// the look for its old table, the copy written before the finish (into `copy_folder`) or the finish
// itself failed. Nothing was changed.
struct UnfinishedCardsRebuild {
    std::optional<std::filesystem::path> copy_folder{};  // set when the copy was not written there
    Error error;
    bool looked_up = true;  // false when the file could not be read to look for the old table
    std::optional<std::filesystem::path> unwritable_file{};  // set when the file itself refuses writes
};

// Whether the file holds `_cards_old`, the temporary table of a rebuild of `cards` that an earlier
// version left unfinished; the error when its schema cannot be read.
Result<bool> has_unfinished_cards_rebuild(Database& db);

// Finishes a rebuild of `cards` that an earlier version stopped before it dropped its temporary
// table `_cards_old`, once the safety copy is written (without it nothing changes): each tag of that
// table that `cards` lacks goes into `cards`, under its own id unless `cards` gives that id to
// another tag, then under a new one; then the old table is dropped, so that `cards` can be rebuilt
// and what still names the old table can name `cards`.
// Where the events' foreign key names the old table their tag ids are its ids: an event whose tag
// went in under a new id, or that `cards` holds under another id, is pointed at that row, so it keeps
// its tag number. A row `cards` cannot take (its tag number is there with another worker, or it has
// no id or tag number) is kept in a table of its own, named in the log. When the old table is there
// and stays, or the look for it failed, returns why, logged: nothing that names the old table may
// then be pointed at `cards`. A file that refuses writes is told before the copy; a copy written
// for a finish that then failed is removed, the file being as it was.
std::optional<UnfinishedCardsRebuild> finish_cards_rebuild(Database& db, SafetyCopy& safety_copy);

}  // namespace quorv::db
