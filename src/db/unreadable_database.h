#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorv::db {

// A database file that start-up could not open or read, with where the user finds a copy.
struct UnreadableDatabase {
    std::filesystem::path file;
    std::string error;  // SQLite's text
    std::filesystem::path backups;
    std::optional<std::string> newest_backup;  // file name of the latest "*.db" there
};

UnreadableDatabase describe_unreadable_database(const std::filesystem::path& file, std::string error,
                                                const std::filesystem::path& documents);

// The error box's title and text.
inline constexpr const char* kUnreadableDatabaseTitle = "Błąd bazy danych";
std::string unreadable_database_text(const UnreadableDatabase& failure);

}  // namespace quorv::db
