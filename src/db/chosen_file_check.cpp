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

// Whether a journal to be rolled back lets the file through: beside the chosen file it does, beside
// its rolled-back copy it does not.
enum class JournalLeft { let_through, refused };

// Reads `file`, the chosen file or its copy; refusals name the chosen file.
ChosenFileCheck check(const fs::path& chosen, const fs::path& file, JournalLeft journal) {
    // Opening a missing file would create an empty database and import it over the live data.
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return chosen_not_opened(chosen, Error{"plik nie istnieje"});
    auto db = Database::open_read_only(file);
    if (!db) return chosen_not_opened(chosen, db.error());
    // One read transaction: a lock another program holds is waited for at its first read alone,
    // and every step reads the file as that read found it.
    auto reading = Transaction::begin(*db);
    if (!reading) return chosen_not_read(chosen, reading.error());
    auto tables = read_program_tables(*db);
    if (!tables) {
        // A connection that may not write cannot roll the journal back: SQLite stops at the first read.
        if (tables.error().library_code == SQLITE_READONLY_ROLLBACK && journal == JournalLeft::let_through)
            return ChosenFile::left_mid_write;
        return chosen_not_read(chosen, tables.error());
    }
    if (*tables != ProgramTables::ours) return not_ours(chosen);
    if (auto finding = check_every_page(*db)) return damaged(chosen, *finding);
    return ChosenFile::sound;
}

}  // namespace

ImportFailure chosen_not_opened(const fs::path& chosen, const Error& error) {
    log::error("Błąd otwarcia pliku importu " + chosen.string() + ": " + error.message);
    return ImportFailure{StoreFailure{false, error.message}, Step::open_chosen_file};
}

ImportFailure chosen_held(const fs::path& chosen, const Error& error) {
    log::error("Odrzucono import: wybrany plik jest używany przez inny program (" + chosen.string() +
               "): " + error.message);
    return ImportFailure{store_failure(error), Step::chosen_held};
}

ImportFailure chosen_not_read(const fs::path& chosen, const Error& error) {
    if (is_busy(error)) return chosen_held(chosen, error);
    if (is_damage(error.library_code)) return damaged(chosen, error.message);
    return chosen_not_opened(chosen, error);
}

ImportFailure chosen_not_copied(const fs::path& chosen, const fs::path& folder, const Error& error, Step step) {
    log::error("Błąd kopiowania wybranego pliku " + chosen.string() + " do katalogu " + folder.string() + ": " +
               error.message);
    if (is_busy(error)) return ImportFailure{store_failure(error), Step::chosen_held};
    if (is_damage(error.library_code)) return ImportFailure{StoreFailure{false, error.message}, Step::chosen_damaged};
    return ImportFailure{store_failure(error), step, folder.string()};
}

ChosenFileCheck check_chosen_file(const fs::path& chosen) {
    return check(chosen, chosen, JournalLeft::let_through);
}

std::optional<ImportFailure> check_rolled_back_copy(const fs::path& chosen, const fs::path& copy) {
    auto checked = check(chosen, copy, JournalLeft::refused);
    if (auto* refusal = std::get_if<ImportFailure>(&checked)) return std::move(*refusal);
    return std::nullopt;
}

}  // namespace quorv::db
