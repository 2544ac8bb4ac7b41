#pragma once

#include "db/unfinished_cards_rebuild.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quorv::db {

// A database file that start-up could not open or read, with where the user finds a copy; one that
// another program holds, which is sound and wants that program closed, not a copy; or one whose
// rebuild of `cards`, left unfinished by an earlier version, could not be finished, left as it was.
struct UnreadableDatabase {
    std::filesystem::path file;
    std::string error;  // SQLite's text
    std::filesystem::path backups;
    std::optional<std::string> newest_backup;  // file name of the latest "*.db" there
    bool held = false;
    std::optional<UnfinishedCardsRebuild> unfinished_rebuild{};
};

UnreadableDatabase describe_unreadable_database(const std::filesystem::path& file, std::string error,
                                                const std::filesystem::path& documents);
UnreadableDatabase describe_held_database(const std::filesystem::path& file, std::string error);
UnreadableDatabase describe_unfinished_rebuild(const std::filesystem::path& file, UnfinishedCardsRebuild rebuild);

// The error box's title and text.
inline constexpr const char* kUnreadableDatabaseTitle = "Błąd bazy danych";
std::string unreadable_database_text(const UnreadableDatabase& failure);

}  // namespace quorv::db
