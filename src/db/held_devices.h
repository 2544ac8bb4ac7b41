#pragma once

#include "common/result.h"
#include "db/db_worker_state.h"
#include "db/device_rows.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The recorder rows the database worker holds: a link reports every recorder it finds again and
// again, and a report the file shows stored as it is needs no write.
namespace quorv::db {

// Reads the recorder rows and holds them. A read that fails, or stops before the last row, is an
// error and leaves none held. Rows read only to be held (not shown) leave a recorder's unknown
// model unlogged.
Result<std::vector<DeviceRow>> read_devices(DbWorkerState& state, bool shown = true);

// The recorder rows as the file holds them, asked without waiting for a held file: the held rows
// while no connection has changed the file since they were read, else those read again; the held
// rows while the file is held from reads. Null when there are none to be had.
const std::vector<DeviceRow>* current_devices(DbWorkerState& state);

// Whether the file shows that upsert_device would change nothing.
bool held_as_reported(DbWorkerState& state, std::string_view mac, std::uint32_t model_number,
                      std::uint32_t connection);

// Whether the file shows the recorder stored with this alias (an empty one may be a NULL).
bool held_with_alias(DbWorkerState& state, std::string_view mac, std::string_view alias);

// Posts the recorder rows after a recorder write that changed nothing (not made, or refused by a
// held file): the current rows; none when they cannot be had, and the view keeps those it shows.
// A failed post is an error.
Status push_unchanged_devices(DbWorkerState& state);

}  // namespace quorv::db
