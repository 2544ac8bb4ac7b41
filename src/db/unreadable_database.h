#pragma once

#include "common/result.h"
#include "db/unfinished_cards_rebuild.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quorv::db {

// The disk of the database's folder had no room left for the start to read the file.
struct NoRoom {
    std::filesystem::path folder;
    std::uint64_t file_bytes = 0;  // the file with its -wal: the least the start may write beside it
};

// A database file that start-up could not open or read, with where the user finds a copy, or for
// want of room on its disk, with what to free; one that another program holds, which is sound and
// wants that program closed, not a copy; or one whose rebuild of `cards`, left unfinished by an
// earlier version, could not be finished, left as it was.
struct UnreadableDatabase {
    std::filesystem::path file;
    std::string error;  // SQLite's text
    std::filesystem::path backups;
    std::optional<std::string> newest_backup;  // file name of the latest "*.db" there but the import's safety copy
    bool held = false;
    std::optional<UnfinishedCardsRebuild> unfinished_rebuild{};
    std::optional<std::string> import_safety_copy{};  // its file name, when the import's safety copy is there
    std::optional<NoRoom> no_room{};
};

// A failure for want of room is one SQLite tells as a full disk, or a failed read or write while the
// disk of the file's folder has (almost) no room left.
UnreadableDatabase describe_unreadable_database(const std::filesystem::path& file, const Error& error,
                                                const std::filesystem::path& documents);
UnreadableDatabase describe_held_database(const std::filesystem::path& file, std::string error);
// A rebuild whose finish or look-up another program held off is told as the file held.
UnreadableDatabase describe_unfinished_rebuild(const std::filesystem::path& file, UnfinishedCardsRebuild rebuild);

// The error box's title and text.
inline constexpr const char* kUnreadableDatabaseTitle = "Błąd bazy danych";
std::string unreadable_database_text(const UnreadableDatabase& failure);

}  // namespace quorv::db
