/*
 * Produces exports and backups by the same path: a pending file is created beside the target,
 * VACUUM INTO fills it from the live connection, and a rename publishes it. Exports may replace an
 * existing file and so check the target first, while a backup refuses to replace one. The export
 * start and its publishing are separate calls so that a caller can alter the copy between them.
 */
#include "db/backup.h"

#include "common/log.h"
#include "platform/atomic_file.h"

namespace quorv {

namespace fs = std::filesystem;

ExportFailure refused_target(const ProtectedFiles& protect, const fs::path& target) {
    if (!protect.refuse_export_to(target)) return std::nullopt;
    return platform::FileFailure{platform::FileFailureKind::ProtectedTarget, {}};
}

ExportCopy write_export_copy(db::Database& live, const fs::path& target, const ProtectedFiles& protect) {
    // Both refusals come before the pending file is created, so a refused export leaves nothing on
    // disk.
    if (auto refused = refused_target(protect, target)) return {std::nullopt, refused};
    if (auto refused = platform::refused_replacement(target)) {
        log::error("Błąd usuwania istniejącego pliku przed eksportem " + target.string() + ": " + refused->system_text);
        return {std::nullopt, refused};
    }
    auto pending = PendingFile::create_beside(target);
    if (!pending) {
        log::error("Błąd eksportu bazy danych do " + target.string() + ": " + pending.error().message);
        return {std::nullopt, file_failure_of(pending.error())};
    }
    // On failure the return drops `pending`, whose destructor removes the partly written file.
    if (auto failure = vacuum_into(live, pending->path())) {
        if (!failure->prepared)
            log::error("Błąd przygotowania eksportu bazy danych: " + failure->error.message);
        else
            log::error("Błąd eksportu bazy danych do " + target.string() + ": " + failure->error.message);
        return {std::nullopt, file_failure_of(failure->error)};
    }
    // The move empties the path in the local `pending`; otherwise its destructor would delete the
    // file just handed to the caller.
    return {std::move(*pending), std::nullopt};
}

ExportFailure publish_export(PendingFile& copy, const fs::path& target) {
    auto status = copy.publish(true);
    if (status) return std::nullopt;
    log::error("Błąd eksportu bazy danych do " + target.string() + ": " + status.error().message);
    return file_failure_of(status.error());
}

ExportFailure export_database(db::Database& live, const fs::path& target, const ProtectedFiles& protect) {
    auto written = write_export_copy(live, target, protect);
    if (!written.copy) return written.failure;
    return publish_export(*written.copy, target);
}

std::optional<Error> create_backup(db::Database& live, const std::optional<fs::path>& documents, std::string_view kind,
                                   std::chrono::system_clock::time_point now) {
    // The view is copied because std::string's + is used to build the log texts.
    const std::string kind_text(kind);
    if (!documents) {
        log::error("Błąd odczytu katalogu Dokumenty (kopia zapasowa: " + kind_text + ")");
        return Error{"Błąd odczytu katalogu Dokumenty"};
    }
    const fs::path folder = backups_folder(*documents);
    std::error_code error;
    // A folder that already exists is no error here, so this runs on every backup.
    fs::create_directories(folder, error);
    if (error) {
        log::error("Błąd tworzenia katalogu kopii zapasowych " + folder.string() + ": " + error.message());
        return Error{error.message(), error.value()};
    }
    // The name is exact to the second: two backups started within one second share a target, and
    // the later one fails at publishing, after its copy has been written.
    const fs::path target = folder / backup_file_name(now);
    const std::string failed = "Błąd tworzenia kopii zapasowej (" + kind_text + ") w " + target.string() + ": ";
    auto pending = PendingFile::create_beside(target);
    if (!pending) {
        log::error(failed + pending.error().message);
        return pending.error();
    }
    if (auto failure = vacuum_into(live, pending->path())) {
        if (!failure->prepared)
            log::error("Błąd przygotowania kopii zapasowej (" + kind_text + "): " + failure->error.message);
        else
            log::error(failed + failure->error.message);
        return failure->error;
    }
    // The database file is passed for its permissions; the content already came from VACUUM INTO.
    if (auto status = pending->publish_copy_of(database_file(live)); !status) {
        log::error(failed + status.error().message);
        return status.error();
    }
    log::info("Utworzono kopię zapasową (" + kind_text + "): " + target.string());
    return std::nullopt;
}

}  // namespace quorv
