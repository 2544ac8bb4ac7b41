#pragma once

#include "db/sqlite.h"
#include "records/fetched_event.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorv::db {

// The recorder's MAC from a recorder name: a trailing "-" and digits are dropped ("AA:BB-2" -> "AA:BB").
std::string recorder_key(std::string_view recorder_name);

// Stores the rows of one download in one transaction: rows that do not fit the recorder's model are
// skipped, new tags are created, events already stored (whatever their source) are left alone.
// Every failure is logged here. Succeeds only when every row that was not skipped is stored (or
// was stored already) and the transaction committed; else the first failure. Once the file is
// found held by another program, the rows left are not tried.
Status insert_device_events(Database& conn, const std::vector<FetchedEvent>& rows, std::string_view recorder_name);

}  // namespace quorv::db
