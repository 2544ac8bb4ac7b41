#include "db/command_handlers.h"
#include "db/snapshot_push.h"
#include "db/snapshot_queries.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Commands that work from the worker's state alone.
namespace quorv::db {
namespace {

std::int32_t count_of(std::size_t size) {
    return static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Status handle(const cmd::GenerateEventTable&, DbWorkerState& state) { return push_snapshot(state); }

Status handle(const cmd::RefreshModels&, DbWorkerState& state) {
    return posted(state.ui->database_counts(count_of(state.workers.size()), count_of(state.events->size()),
                                            count_of(state.cards.size())));
}

Status handle(const cmd::SetNameOrder& command, DbWorkerState& state) {
    state.name_order = command.name_order;
    refresh_names(state);
    state.tags_by_worker = list_tags(state.conn, state.name_order);
    if (auto pushed = push_snapshot(state); !pushed) return pushed;
    if (state.names.empty()) return {};
    return posted(state.ui->first_worker_name(state.names.front()));
}

Status handle(const cmd::Shutdown&, DbWorkerState&) { return {}; }

}  // namespace quorv::db
