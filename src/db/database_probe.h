#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorv::db {

// Reads an existing database file read-only, without changing a byte of it: the schema and every
// row and column of the program's four tables. Returns SQLite's error text when the file cannot be
// opened or read that way; nothing when it reads, or when there is no file yet.
std::optional<std::string> probe_database(const std::filesystem::path& file);

}  // namespace quorv::db
