/*
 * Writes an export with no personal data in three stages: an export copy is made under a temporary
 * name, its rows are overwritten through a second connection opened on that copy, and then it is
 * renamed onto the target. The UPDATEs run on the copy's connection, so the live rows keep their
 * values. A failure in one stage returns before the rename, which leaves the target as it was.
 */
#include "db/anonymize.h"

#include "common/log.h"
#include "db/backup.h"

#include <array>

namespace quorv {

namespace fs = std::filesystem;

namespace {

struct AnonymisingStep {
    const char* sql;
    const char* failure;
};

// A worker with id 7 ends up with "7" as both first and last name, so rows stay distinguishable.
// Each failure text ends in ": " because the database's message is appended to it.
constexpr std::array<AnonymisingStep, 4> kSteps = {{
    {"UPDATE workers SET first_name = CAST(id as TEXT)", "Błąd anonimizacji imion po eksporcie: "},
    {"UPDATE workers SET last_name = CAST(id as TEXT)", "Błąd anonimizacji nazwisk po eksporcie: "},
    {"UPDATE workers SET password = NULL", "Błąd anonimizacji haseł pracowników po eksporcie: "},
    {"UPDATE devices SET server_auth = NULL", "Błąd anonimizacji danych dostępowych urządzeń po eksporcie: "},
}};

// Runs every step in one transaction; freed space is zeroed so no old text stays in the file.
bool anonymise(db::Database& copy) {
    if (auto status = copy.exec("PRAGMA secure_delete = ON"); !status) {
        log::error("Błąd anonimizacji po eksporcie: " + status.error().message);
        return false;
    }
    auto transaction = db::Transaction::begin(copy);
    if (!transaction) {
        log::error("Błąd anonimizacji po eksporcie: " + transaction.error().message);
        return false;
    }
    for (const auto& step : kSteps) {
        if (auto status = copy.exec(step.sql); !status) {
            log::error(step.failure + status.error().message);
            return false;
        }
    }
    if (auto status = transaction->commit(); !status) {
        log::error("Błąd anonimizacji po eksporcie: " + status.error().message);
        return false;
    }
    return true;
}

}  // namespace

ExportFailure export_database_anonymous(db::Database& live, const fs::path& target, const ProtectedFiles& protect) {
    auto written = write_export_copy(live, target, protect);
    if (!written.copy) return written.failure;
    {
        // The enclosing block ends this connection's life before publish_export renames the file.
        auto copy = db::Database::open(written.copy->path());
        if (!copy) {
            log::error("Błąd otwarcia wyeksportowanego pliku do anonimizacji " + target.string() + ": " +
                       copy.error().message);
            return file_failure_of(copy.error());
        }
        if (!anonymise(*copy)) {
            log::error("Eksport anonimowy przerwany, plik nie został zapisany: " + target.string());
            // An empty FileFailure is still a value, so the caller sees a failure; an empty
            // optional would mean success.
            return platform::FileFailure{};
        }
    }
    return publish_export(*written.copy, target);
}

}  // namespace quorv
