#include "db/chosen_file_check.h"

#include "common/log.h"
#include "db/database_probe.h"
#include "db/sqlite.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

namespace quorv::db {

namespace fs = std::filesystem;
using Step = ImportFailure::Step;

namespace {

ImportFailure not_ours(const fs::path& chosen) {
    log::error("Odrzucono import: wybrany plik nie jest bazą danych tego programu (" + chosen.string() + ")");
    return ImportFailure{StoreFailure{false, chosen.filename().string()}, Step::chosen_not_ours};
}

ImportFailure damaged(const fs::path& chosen, const std::string& message) {
    log::error("Odrzucono import: wybrany plik nie jest bazą danych lub jest uszkodzony (" + chosen.string() +
               "): " + message);
    return ImportFailure{StoreFailure{false, message}, Step::chosen_damaged};
}

ImportFailure held(const fs::path& chosen, const Error& error) {
    log::error("Odrzucono import: wybrany plik jest używany przez inny program (" + chosen.string() +
               "): " + error.message);
    return ImportFailure{store_failure(error), Step::chosen_held};
}

// A journal beside the file that only a connection allowed to write could roll back.
ImportFailure mid_write(const fs::path& chosen, const Error& error) {
    log::error("Odrzucono import: wybrany plik jest w trakcie zapisu przez inny program (" + chosen.string() +
               "): " + error.message);
    return ImportFailure{store_failure(error), Step::chosen_mid_write};
}

ImportFailure unread(const fs::path& chosen, const Error& error) {
    if (is_busy(error)) return held(chosen, error);
    if (error.library_code == SQLITE_READONLY_ROLLBACK) return mid_write(chosen, error);
    if (is_damage(error.library_code)) return damaged(chosen, error.message);
    return chosen_not_opened(chosen, error);
}

}  // namespace

bool is_damage(int code) { return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT; }

ImportFailure chosen_not_opened(const fs::path& chosen, const Error& error) {
    log::error("Błąd otwarcia pliku importu " + chosen.string() + ": " + error.message);
    return ImportFailure{StoreFailure{false, error.message}, Step::open_chosen_file};
}

std::optional<ImportFailure> check_chosen_file(const fs::path& chosen) {
    // Opening a missing file would create an empty database and import it over the live data.
    std::error_code error;
    if (!fs::is_regular_file(chosen, error)) return chosen_not_opened(chosen, Error{"plik nie istnieje"});
    auto file = Database::open_read_only(chosen);
    if (!file) return chosen_not_opened(chosen, file.error());
    // One read transaction: a lock another program holds is waited for at its first read alone,
    // and every step reads the file as that read found it.
    auto reading = Transaction::begin(*file);
    if (!reading) return unread(chosen, reading.error());
    auto tables = read_program_tables(*file);
    if (!tables) return unread(chosen, tables.error());
    if (*tables != ProgramTables::ours) return not_ours(chosen);
    if (auto finding = check_every_page(*file)) return damaged(chosen, *finding);
    return std::nullopt;
}

}  // namespace quorv::db
