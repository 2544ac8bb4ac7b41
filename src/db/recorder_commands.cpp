#include "common/log.h"
#include "db/command_handlers.h"
#include "db/held_devices.h"
#include "db/recorder_sql.h"
#include "db/replaced_lists.h"
#include "db/snapshot_push.h"
#include "db/waiting_recorders.h"

// The commands that change the `devices` table; each posts the recorder rows after a change.
namespace quorv::db {
namespace {

// Tries the recorders waiting for a held file; while they still wait, the refresh after the
// command does not wait for the file either.
Status try_waiting_recorders(DbWorkerState& state) {
    Status stored = store_waiting_recorders(state);
    state.touched_nothing = !state.waiting_recorders.empty();
    return stored;
}

}  // namespace

Status handle(const cmd::InsertMac& command, DbWorkerState& state) {
    // A later report of a recorder the held file refused joins it, untold.
    if (state.waiting_recorders.waits(command.mac)) {
        state.waiting_recorders.keep(command);
        return try_waiting_recorders(state);
    }
    // A recorder found again as it is stored is not written: no wait for a held file, nothing told.
    auto changed = held_as_reported(state, command.mac, command.model_number, command.connection)
                       ? Result<bool>(false)
                       : upsert_device(state.conn, command.mac, command.model_number, command.connection);
    if (!changed) {
        log::error("Błąd dodawania urządzenia do bazy: " + changed.error().message);
        // Written once the file is free; until then reading it would only wait as well.
        if (is_busy(changed.error())) {
            state.waiting_recorders.keep(command);
            state.touched_nothing = true;
        }
        const DeviceRow reported{command.mac, {}, static_cast<std::int32_t>(command.model_number),
                                 static_cast<std::int32_t>(command.connection)};
        return posted(state.ui->recorder_not_stored(reported, store_failure(changed.error())));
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
    // The alias the USB link read from a recorder waiting for the held file is written after its row.
    if (command.save == 0 && state.waiting_recorders.keep_alias(command.mac, command.alias))
        return try_waiting_recorders(state);
    // The alias the recorder is stored with is not written again.
    const bool unchanged = held_with_alias(state, command.mac, command.alias);
    const auto done = unchanged ? Status{} : set_device_alias(state.conn, command.mac, command.alias);
    if (!done) log::error("Błąd aktualizacji aliasu urządzenia: " + done.error().message);
    if (command.save != 0) {
        // The user's save is newer than the alias read at the plug: a waiting report writes the saved
        // alias, or none when the save was refused.
        if (done) state.waiting_recorders.keep_alias(command.mac, command.alias);
        else state.waiting_recorders.forget_alias(command.mac);
        // A save the popup waits for is told with its answer.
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
    if (auto refused = refused_after_import(state, command.read, Change::DeleteRecorder, "usunięcie urządzenia", command.mac))
        return *refused;
    const Status done = delete_device(state.conn, command.mac);
    // A report older than the delete brings nothing back.
    if (done) state.waiting_recorders.forget(command.mac);
    if (!done) {
        log::error("Błąd usuwania urządzenia z bazy: " + done.error().message);
        if (auto told = told_not_stored(state, Change::DeleteRecorder, command.mac, done.error()); !told) return told;
    }
    if (refused_by_held_file(done)) return push_unchanged_devices(state);
    return reload_and_push_devices(state, true);
}

}  // namespace quorv::db
