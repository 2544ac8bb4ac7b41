/*
 * Carries out the export, import and backup commands. Each overload takes one command with the
 * shared worker state, hands the connection, the workers or the whole state to the function that
 * does the transfer, and gives back a Status. The exports also pass the list of protected files
 * and send their outcome through told, which posts a message when the file was not written.
 */
#include "db/anonymize.h"
#include "db/backup.h"
#include "db/command_handlers.h"
#include "db/db_import.h"
#include "db/snapshot_push.h"
#include "db/workers_file/command.h"
#include "db/workers_file/export.h"

#include <chrono>
#include <optional>

// The database and workers-file transfers.
namespace quorv::db {

namespace {

// An empty path becomes nullopt, so the callees see an absent folder, not a path with no text.
std::optional<std::filesystem::path> documents_of(const DbWorkerState& state) {
    if (state.documents.empty()) return std::nullopt;
    return state.documents;
}

// Tells the user of an export that did not write `path`.
Status told(DbWorkerState& state, const std::filesystem::path& path, const ExportFailure& failure) {
    if (!failure) return {};
    return posted(state.ui->export_not_written(path.string(), *failure));
}

}  // namespace

Status handle(const cmd::ExportDb& command, DbWorkerState& state) {
    return told(state, command.path,
                export_database(state.conn, command.path, protected_files(state.conn, documents_of(state))));
}

Status handle(const cmd::ExportDbAnonymous& command, DbWorkerState& state) {
    return told(state, command.path,
                export_database_anonymous(state.conn, command.path, protected_files(state.conn, documents_of(state))));
}

Status handle(const cmd::CreateBackup& command, DbWorkerState& state) {
    // The result is dropped, so the command ends with a default Status even when the backup fails.
    static_cast<void>(create_backup(state.conn, documents_of(state), command.kind, std::chrono::system_clock::now()));
    return {};
}

Status handle(const cmd::ImportDb& command, DbWorkerState& state) {
    return import_database(state, command.path, command.keep_devices, command.backup_first);
}

Status handle(const cmd::ExportWorkers& command, DbWorkerState& state) {
    auto exported = export_workers(state.workers, command.path, protected_files(state.conn, documents_of(state)));
    // A Status that fails while posting the message wins over exported.ended, which is returned
    // otherwise.
    if (auto shown = told(state, command.path, exported.failure); !shown) return shown;
    return exported.ended;
}

Status handle(const cmd::ImportWorkers& command, DbWorkerState& state) {
    return import_workers_file(state, command.path);
}

}  // namespace quorv::db
