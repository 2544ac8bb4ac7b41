/*
 * Finds out whether a database file is locked against writing by asking for SQLite's write lock
 * and rolling back at once. held_at_start uses that probe, logs a refusal and turns it into a
 * description for the user.
 */
#include "db/held_file.h"

#include "common/log.h"
#include "db/sqlite.h"

#include <system_error>

namespace quorv::db {

std::optional<std::string> held_by_another_program(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    auto conn = Database::open(file);
    if (!conn) return std::nullopt;
    // A write transaction that writes nothing leaves the file and its time as they were.
    auto begun = conn->exec("BEGIN IMMEDIATE");
    // Only a busy error means the file is held; other failures give nothing, like a free file.
    if (!begun) return is_busy(begun.error()) ? std::optional(begun.error().message) : std::nullopt;
    (void)conn->exec("ROLLBACK");
    return std::nullopt;
}

std::optional<UnreadableDatabase> held_at_start(const std::filesystem::path& file) {
    auto held = held_by_another_program(file);
    if (!held) return std::nullopt;
    log::error("Baza danych jest używana przez inny program: " + *held);
    return describe_held_database(file, std::move(*held));
}

}  // namespace quorv::db
