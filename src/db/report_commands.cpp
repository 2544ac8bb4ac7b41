#include "common/log.h"
#include "db/command_handlers.h"

// Placeholders until the report commands are built.
namespace quorv::db {

Status handle(const cmd::GenerateReportTable&, DbWorkerState&) {
    log::info("DB: GenerateReportTable not built yet");
    return {};
}

Status handle(const cmd::GenerateReportTableMulti&, DbWorkerState&) {
    log::info("DB: GenerateReportTableMulti not built yet");
    return {};
}

Status handle(const cmd::GenerateReportFile&, DbWorkerState&) {
    log::info("DB: GenerateReportFile not built yet");
    return {};
}

Status handle(const cmd::GenerateReportCombined&, DbWorkerState&) {
    log::info("DB: GenerateReportCombined not built yet");
    return {};
}

Status handle(const cmd::CheckDeviceTypes&, DbWorkerState&) {
    log::info("DB: CheckDeviceTypes not built yet");
    return {};
}

}  // namespace quorv::db
