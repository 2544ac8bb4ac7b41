/*
 * Tells commands made from lists older than an import by comparing read numbers, and refuses them.
 */
#include "db/replaced_lists.h"

#include "db/snapshot_push.h"

#include <utility>

namespace quorv::db {

void note_data_replaced(DbWorkerState& state) {
    // With 7 lists read this becomes 8, so a command from read 7 is refused and one from 8 goes
    // on.
    state.replaced_from = state.lists_read + 1;
    state.lists_version.reset();
}

bool made_before_import(const DbWorkerState& state, ListsRead read) {
    return read != 0 && read < state.replaced_from;
}

std::optional<Status> refused_after_import(DbWorkerState& state, ListsRead read, Change change, std::string_view what,
                                           std::string subject) {
    if (!made_before_import(state, read)) return std::nullopt;
    return refused_and_told(state, change, what, std::move(subject), Refusal::DataReplaced);
}

}  // namespace quorv::db
