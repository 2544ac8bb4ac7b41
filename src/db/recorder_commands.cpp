#include "common/log.h"
#include "db/command_handlers.h"
#include "db/recorder_sql.h"
#include "db/snapshot_push.h"

// The commands that change the `devices` table; each posts the recorder rows after a change.
namespace quorv::db {

Status handle(const cmd::InsertMac& command, DbWorkerState& state) {
    auto changed = upsert_device(state.conn, command.mac, command.model_number, command.connection);
    if (!changed) {
        log::error("Błąd dodawania urządzenia do bazy: " + changed.error().message);
        return told_not_stored(state, Change::AddRecorder, command.mac, changed.error());
    }
    if (!*changed) {
        log::debug("InsertMac(" + command.mac +
                   "): bez zmian (mac/model/connection identyczne) — pomijam update_devices");
        return {};
    }
    log::info("Wykryto urządzenie: " + command.mac);
    return reload_and_push_devices(state, false);
}

Status handle(const cmd::UpdateAlias& command, DbWorkerState& state) {
    const auto done = set_device_alias(state.conn, command.mac, command.alias);
    if (!done) log::error("Błąd aktualizacji aliasu urządzenia: " + done.error().message);
    // A save the popup waits for is told with its answer.
    if (command.save != 0) {
        auto failure = done ? std::nullopt : std::optional(store_failure(done.error()));
        if (auto answered = posted(state.ui->alias_stored(command, std::move(failure))); !answered) return answered;
    } else if (!done) {
        if (auto told = told_not_stored(state, Change::RecorderAlias, command.mac, done.error()); !told) return told;
    }
    return reload_and_push_devices(state, true);
}

Status handle(const cmd::DeleteDevice& command, DbWorkerState& state) {
    log::info("try remove device " + command.mac);
    if (auto done = delete_device(state.conn, command.mac); !done) {
        log::error("Błąd usuwania urządzenia z bazy: " + done.error().message);
        if (auto told = told_not_stored(state, Change::DeleteRecorder, command.mac, done.error()); !told) return told;
    }
    return reload_and_push_devices(state, true);
}

}  // namespace quorv::db
