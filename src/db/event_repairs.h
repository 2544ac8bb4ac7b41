#pragma once

#include "db/safety_copy.h"
#include "db/sqlite.h"

namespace quorv::db {

// Deletes repeated events (keeping the lowest id of each), then creates the three event indexes.
void dedupe_events_and_index(Database& db);

// Deletes work-time events that have no tag (other than "DELETED" ones), after the safety copy is written.
void delete_events_without_card(Database& db, SafetyCopy& safety_copy);

}  // namespace quorv::db
