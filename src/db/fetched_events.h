#pragma once

#include "db/sqlite.h"
#include "records/fetched_event.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv::db {

// The recorder's MAC from a recorder name: a trailing "-" and digits are dropped ("AA:BB-2" -> "AA:BB").
std::string recorder_key(std::string_view recorder_name);

// What became of one download: how many of its rows the database holds once it is done (stored
// now or before), and the first failure when not every row that was not skipped is stored.
struct StoredDownload {
    std::int32_t stored = 0;
    Status status;
    bool recorder_made = false;  // the recorder's row was made for it
};

// Stores the rows of one download in one transaction: rows that do not fit the recorder's model are
// skipped, new tags are created, events already stored (whatever their source) are left alone. A
// recorder without a row (another program deleted it) gets one from `linked` first, in the same
// transaction, so that its events show under it. Every failure is logged here. Succeeds only when
// every row that was not skipped is stored (or was stored already) and the transaction committed;
// the rows that were stored are kept when others fail. Once the file is found held by another
// program, the rows left are not tried.
StoredDownload insert_device_events(Database& conn, const std::vector<FetchedEvent>& rows,
                                    std::string_view recorder_name, const LinkedRecorder& linked);

}  // namespace quorv::db
