#pragma once

#include "db/safety_copy.h"
#include "db/sqlite.h"

namespace quorv::db {

// Deletes repeated events (keeping the lowest id of each), then creates the three event indexes;
// the error when they could not be created, logged.
Status dedupe_events_and_index(Database& db);

// Both unique event indexes in place (by name), built now where they are not; the error, logged,
// when they could not be built: without them a download would store again what is stored.
Status ensure_unique_event_indexes(Database& db);

// Deletes work-time events that have no tag (other than "DELETED" ones), after the safety copy is written.
void delete_events_without_card(Database& db, SafetyCopy& safety_copy);

}  // namespace quorv::db
