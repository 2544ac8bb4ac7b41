#pragma once

#include "db/sqlite.h"
#include "records/records.h"

#include <vector>

namespace quorv::db {

// The repairs run at every snapshot reload: the first before the lists are read, the second on the events
// just read.

// Rewrites the WiFi-variant model numbers to their base model: 514 to 512, 515 to 513.
void migrate_wifi_variant_model_numbers(Database& db);

// Removes from `events` (keeping the order of the rest) and from the file every event the consistency rule
// rejects. Deletes in chunks, so any number of ids works; on an error its own deletions are undone.
Status cleanup_inconsistent_events(Database& db, std::vector<Event>& events);

}  // namespace quorv::db
