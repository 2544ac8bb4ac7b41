#pragma once

#include "common/result.h"
#include "db/store_failure.h"

#include <filesystem>
#include <optional>
#include <variant>

namespace quorv::db {

// The chosen file could not be opened or read: logged, and told in SQLite's words.
ImportFailure chosen_not_opened(const std::filesystem::path& chosen, const Error& error);
// Another program holds the chosen file, or changed it while the import read it: logged, and told so.
ImportFailure chosen_held(const std::filesystem::path& chosen, const Error& error);
// A read of the chosen file failed: told as held, damaged or not read, as SQLite's error says.
ImportFailure chosen_not_read(const std::filesystem::path& chosen, const Error& error);
// The chosen file could not be copied into a private folder in `folder` for the import's `step`:
// logged, and told as held or damaged where SQLite's error says so, else as that step with `folder`
// and the fault (no room, no right to write, the disk failing).
ImportFailure chosen_not_copied(const std::filesystem::path& chosen, const std::filesystem::path& folder,
                                const Error& error, ImportFailure::Step step);

// A chosen file the check lets through.
enum class ChosenFile {
    sound,           // one of the program's sound databases
    left_mid_write,  // its journal holds a write that the program writing it never finished (it
                     // stopped and holds the file no more): the file can be read only once that
                     // write is rolled back, and was not read further
};

// What the check let through, or its refusal.
using ChosenFileCheck = std::variant<ChosenFile, ImportFailure>;

// Reads the chosen file before the import writes anything, without changing a byte of it: the schema,
// the program's tables and every row of them, then SQLite's check of every page. A file another
// program holds is waited for as any held file is, once. A refusal is logged.
ChosenFileCheck check_chosen_file(const std::filesystem::path& chosen);

// The same check of `copy`, a copy of the chosen file with the unfinished write rolled back, its
// refusals logged and told by the chosen file's path and name. A journal still to be rolled back
// there refuses it as a file that could not be read.
std::optional<ImportFailure> check_rolled_back_copy(const std::filesystem::path& chosen,
                                                    const std::filesystem::path& copy);

}  // namespace quorv::db
