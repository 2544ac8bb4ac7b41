#include "common/log.h"
#include "db/command_handlers.h"

// Placeholders until the database and workers-file transfers are built.
namespace quorv::db {

Status handle(const cmd::ExportDb&, DbWorkerState&) {
    log::info("DB: ExportDb not built yet");
    return {};
}

Status handle(const cmd::ExportDbAnonymous&, DbWorkerState&) {
    log::info("DB: ExportDbAnonymous not built yet");
    return {};
}

Status handle(const cmd::CreateBackup&, DbWorkerState&) {
    log::info("DB: CreateBackup not built yet");
    return {};
}

Status handle(const cmd::ImportDb&, DbWorkerState&) {
    log::info("DB: ImportDb not built yet");
    return {};
}

Status handle(const cmd::ExportWorkers&, DbWorkerState&) {
    log::info("DB: ExportWorkers not built yet");
    return {};
}

Status handle(const cmd::ImportWorkers&, DbWorkerState&) {
    log::info("DB: ImportWorkers not built yet");
    return {};
}

}  // namespace quorv::db
