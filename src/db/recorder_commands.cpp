#include "common/log.h"
#include "db/command_handlers.h"
#include "db/held_devices.h"
#include "db/recorder_sql.h"
#include "db/snapshot_push.h"

// The commands that change the `devices` table; each posts the recorder rows after a change.
namespace quorv::db {

Status handle(const cmd::InsertMac& command, DbWorkerState& state) {
    // A recorder found again as it is stored is not written: no wait for a held file, nothing told.
    auto changed = held_as_reported(state, command.mac, command.model_number, command.connection)
                       ? Result<bool>(false)
                       : upsert_device(state.conn, command.mac, command.model_number, command.connection);
    if (!changed) {
        log::error("Błąd dodawania urządzenia do bazy: " + changed.error().message);
        return told_not_stored(state, Change::AddRecorder, command.mac, changed.error());
    }
    if (!*changed) {
        state.touched_nothing = true;
        log::debug("InsertMac(" + command.mac +
                   "): bez zmian (mac/model/connection identyczne) — pomijam update_devices");
        return {};
    }
    log::info("Wykryto urządzenie: " + command.mac);
    return reload_and_push_devices(state, false);
}

Status handle(const cmd::UpdateAlias& command, DbWorkerState& state) {
    // The alias the recorder is stored with is not written again.
    const bool unchanged = held_with_alias(state, command.mac, command.alias);
    const auto done = unchanged ? Status{} : set_device_alias(state.conn, command.mac, command.alias);
    if (!done) log::error("Błąd aktualizacji aliasu urządzenia: " + done.error().message);
    // A save the popup waits for is told with its answer.
    if (command.save != 0) {
        auto failure = done ? std::nullopt : std::optional(store_failure(done.error()));
        if (auto answered = posted(state.ui->alias_stored(command, std::move(failure))); !answered) return answered;
    } else if (!done) {
        if (auto told = told_not_stored(state, Change::RecorderAlias, command.mac, done.error()); !told) return told;
    }
    state.touched_nothing = unchanged;
    if (unchanged || refused_by_held_file(done)) return push_unchanged_devices(state);
    return reload_and_push_devices(state, true);
}

Status handle(const cmd::DeleteDevice& command, DbWorkerState& state) {
    log::info("try remove device " + command.mac);
    const Status done = delete_device(state.conn, command.mac);
    if (!done) {
        log::error("Błąd usuwania urządzenia z bazy: " + done.error().message);
        if (auto told = told_not_stored(state, Change::DeleteRecorder, command.mac, done.error()); !told) return told;
    }
    if (refused_by_held_file(done)) return push_unchanged_devices(state);
    return reload_and_push_devices(state, true);
}

}  // namespace quorv::db
