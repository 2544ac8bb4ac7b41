/*
 * Each handler returns the Status of what it hands on, a snapshot or the counts for the UI;
 * shutdown has nothing to do here.
 */
#include "db/command_handlers.h"
#include "db/snapshot_push.h"

// Commands that work from the worker's state alone.
namespace quorv::db {

Status handle(const cmd::GenerateEventTable&, DbWorkerState& state) { return push_snapshot(state); }

Status handle(const cmd::RefreshModels&, DbWorkerState& state) {
    return posted(state.ui->database_counts(count32(state.workers.size()), count32(state.events->size()),
                                            count32(state.cards.size())));
}

Status handle(const cmd::SetNameOrder& command, DbWorkerState& state) {
    state.name_order = command.name_order;
    // The new order reaches refresh_names only through the state, so it is stored first.
    refresh_names(state);
    return push_snapshot(state);
}

Status handle(const cmd::Shutdown&, DbWorkerState&) { return {}; }

}  // namespace quorv::db
