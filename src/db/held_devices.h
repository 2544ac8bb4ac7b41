#pragma once

#include "common/result.h"
#include "db/db_worker_state.h"
#include "db/device_rows.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The recorder rows the database worker holds: a link reports every recorder it finds again and
// again, and a report they show stored as it is needs no write.
namespace quorv::db {

// Reads the recorder rows and holds them; rows not read whole, or an error, leave none held. Rows
// read only to be held (not shown) leave a recorder's unknown model unlogged.
Result<std::vector<DeviceRow>> read_devices(DbWorkerState& state, bool shown = true);

// The held rows while this connection has changed nothing since they were read; null otherwise.
const std::vector<DeviceRow>* held_devices(const DbWorkerState& state);

// Whether the held rows show that upsert_device would change nothing.
bool held_as_reported(const DbWorkerState& state, std::string_view mac, std::uint32_t model_number,
                      std::uint32_t connection);

// Whether the held rows show the recorder stored with this alias (an empty one may be a NULL).
bool held_with_alias(const DbWorkerState& state, std::string_view mac, std::string_view alias);

// Posts the recorder rows after a recorder write that changed nothing (not made, or refused by a
// held file, where reading them would wait as well): the held rows, else those read again. A failed
// post is an error.
Status push_unchanged_devices(DbWorkerState& state);

}  // namespace quorv::db
