#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorv::db {

// A database file that start-up could not open or read, with where the user finds a copy; or one
// that another program holds, which is sound and wants that program closed, not a copy.
struct UnreadableDatabase {
    std::filesystem::path file;
    std::string error;  // SQLite's text
    std::filesystem::path backups;
    std::optional<std::string> newest_backup;  // file name of the latest "*.db" there
    bool held = false;
};

UnreadableDatabase describe_unreadable_database(const std::filesystem::path& file, std::string error,
                                                const std::filesystem::path& documents);
UnreadableDatabase describe_held_database(const std::filesystem::path& file, std::string error);

// The error box's title and text.
inline constexpr const char* kUnreadableDatabaseTitle = "Błąd bazy danych";
std::string unreadable_database_text(const UnreadableDatabase& failure);

}  // namespace quorv::db
