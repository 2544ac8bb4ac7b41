#pragma once

#include "db/sqlite.h"
#include "db/store_failure.h"

#include <cstdint>
#include <filesystem>
#include <optional>

// The room a database import needs on the disks it writes to, found out before it writes anything.
namespace quorv::db {

// What the import is about to write, in bytes.
struct ImportSizes {
    std::uint64_t live_file = 0;        // the live database file with its -wal, as they stand: at most
                                        // what a copy of it takes, and the most the copy journals
    std::uint64_t live_wal = 0;         // its -wal, which the import first writes into the file: it runs
                                        // in rollback mode, the live file's pages journalled, not passed
                                        // through a -wal
    std::uint64_t old_safety_copy = 0;  // the safety copy the new one replaces
    std::uint64_t to_import = 0;        // the pages of the file to import
    std::uint64_t built_after_copy = 0;  // what the opening after the copy adds: event indexes, rebuilt tables
};

// How the import goes about it.
struct ImportWay {
    bool backup_first = false;
    bool keeps_devices = false;           // a private copy of the file to import beside the live file first
    bool finishes_cards_rebuild = false;  // the same private copy, after a copy of the file of its own there
    bool copies_safety_copy = false;      // the chosen file is the safety copy: a copy of it in Backups first
    bool same_disk = true;                // Backups lies on the disk of the live database's folder
};

// The most the import adds at one time on the disk of Backups and on that of the live database's
// folder; on one disk shared by both, all of it counts as the folder's.
struct RoomNeeded {
    std::uint64_t backups = 0;
    std::uint64_t database_folder = 0;
};
RoomNeeded room_needed(const ImportSizes& sizes, const ImportWay& way);

// The sizes of an import of `source` over the live database `live_file`: the live files as the file
// system gives them (read so, a file another program holds adds no wait), the pages SQLite gives of
// `source`, and an estimate of what the opening after the copy builds (the event indexes `source`
// lacks, its events rebuilt when their table is of an older form).
ImportSizes import_sizes(const std::filesystem::path& live_file, Database& source,
                         const std::filesystem::path& safety_copy);

// The refusal, logged, of an import that would not fit on a disk it writes to: the folder, the
// room it needs and the room there, and for one that keeps the recorders the room it needs without;
// nothing when it fits, or when the system does not tell the room.
std::optional<ImportFailure> import_room_short(const ImportSizes& sizes, ImportWay way,
                                               const std::filesystem::path& backups,
                                               const std::filesystem::path& database_folder);

}  // namespace quorv::db
