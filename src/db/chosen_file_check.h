#pragma once

#include "common/result.h"
#include "db/store_failure.h"

#include <filesystem>
#include <optional>

namespace quorv::db {

// SQLite's word that a file is no database, or a damaged one.
bool is_damage(int code);

// The chosen file could not be opened or read: logged, and told in SQLite's words.
ImportFailure chosen_not_opened(const std::filesystem::path& chosen, const Error& error);

// Reads the chosen file before the import writes anything, without changing a byte of it: the schema,
// the program's tables and every row of them, then SQLite's check of every page. A file another
// program holds is waited for as any held file is, once. Nothing when it is one of the program's
// sound databases; otherwise the refusal, logged.
std::optional<ImportFailure> check_chosen_file(const std::filesystem::path& chosen);

}  // namespace quorv::db
