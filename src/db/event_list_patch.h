#pragma once

#include "db/db_worker_state.h"

#include <cstdint>
#include <vector>

namespace quorv::db {

// Brings the lists up to date after this connection changed the events of `ids` (each changed,
// added or removed) and nothing else. When the lists held what the file held at `before` (the data
// version taken before the change) and no other connection has committed since, only those events
// are read again, into a copy of the event list; otherwise, or when one of them is a row the reload
// would repair, every list is read again as refresh_lists reads them.
void refresh_after_event_change(DbWorkerState& state, const DataVersion& before, const std::vector<std::int64_t>& ids);

}  // namespace quorv::db
