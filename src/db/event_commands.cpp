#include "common/log.h"
#include "db/command_handlers.h"
#include "db/fetched_events.h"
#include "db/manual_event_sql.h"
#include "db/snapshot_push.h"

#include <string>

// The hand-made event changes and the storing of a recorder's download.
namespace quorv::db {
namespace {

Status refresh_and_push(DbWorkerState& state) {
    refresh_lists(state);
    return push_snapshot(state);
}

}  // namespace

Status handle(const cmd::AddEvent& command, DbWorkerState& state) {
    log::info("DB: Adding event: \"" + command.token + "\" \"" + command.worker_name + "\" " + command.event_type +
              " at " + command.occurred_at);
    const ManualEvent event{command.worker_id, command.token, command.occurred_at, command.event_type,
                            command.event_marker};
    if (auto added = insert_manual_event(state.conn, event); !added)
        log::error("Błąd dodawania zdarzenia: " + added.error().message);
    return refresh_and_push(state);
}

Status handle(const cmd::EditEvent& command, DbWorkerState& state) {
    const ManualEvent event{command.worker_id, command.token, command.occurred_at, command.event_type,
                            command.event_marker};
    auto replaced = replace_event(state.conn, event, command.event_id);
    if (!replaced) return replaced.error();
    if (auto pushed = refresh_and_push(state); !pushed) return pushed;
    return posted(state.ui->event_replaced(*replaced, command.choices));
}

Status handle(const cmd::DeleteEvent& command, DbWorkerState& state) {
    log::info("Deleting event with ID: " + std::to_string(command.event_id));
    if (auto deleted = delete_event(state.conn, command.event_id); !deleted)
        log::error("Błąd usuwania zdarzenia: " + deleted.error().message);
    return refresh_and_push(state);
}

Status handle(const cmd::RegisterEvents& command, DbWorkerState& state) {
    log::info("DB: Registering " + std::to_string(command.events.size()) + " events device name " +
              command.device_name + " model " + std::to_string(command.model_number));
    const bool stored = insert_device_events(state.conn, command.events, command.device_name);
    if (auto pushed = refresh_and_push(state); !pushed) return pushed;
    if (!stored) return posted(state.ui->events_not_stored());
    return posted(state.ui->events_registered(count32(command.events.size())));
}

}  // namespace quorv::db
