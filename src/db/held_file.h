#pragma once

#include "db/unreadable_database.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quorv::db {

// Whether another program holds an existing database file so that no change could be written to
// it: asks for the write lock with the usual wait and gives it back at once, writing nothing.
// Returns SQLite's error text when the lock is refused; nothing when it is granted, when the file
// cannot be asked (the opening tells why) or when there is no file yet.
std::optional<std::string> held_by_another_program(const std::filesystem::path& file);

// The start's check of the database file: when another program holds it, the failure is logged
// and described for the user's box; nothing when the file is free.
std::optional<UnreadableDatabase> held_at_start(const std::filesystem::path& file);

}  // namespace quorv::db
