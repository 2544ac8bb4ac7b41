#pragma once

#include "db/sqlite.h"
#include "records/card_row.h"
#include "records/records.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorv::db {

// Display names of all workers in table order, duplicates kept. Logs failures; a query that could not
// be run (the file held by another program, ...) is an error, one that fails later returns what was read.
Result<std::vector<std::string>> list_names(Database& db, std::uint32_t name_order);

// Tag numbers per worker id; workers without tags are absent. Fails as list_names does.
Result<std::map<std::int64_t, std::vector<std::string>>> list_tags(Database& db);

// Workers in the order of their first row, each with its tag numbers.
Result<std::vector<Worker>> load_workers(Database& db);

// Tags with a usable number: assigned ones by worker last name, first name and number, then the unassigned ones.
Result<std::vector<CardRow>> load_cards(Database& db);

// The tag numbers of the tags that some stored event carries.
Result<std::vector<std::string>> load_tags_with_events(Database& db);

// Events newest first, with their tag, worker and recorder joined in. Work-time events without a marker are
// not returned: they are deleted from the file (the first 50 of one load are logged as warnings).
Result<std::vector<Event>> load_events(Database& db);

// Whether load_events leaves the event out (and deletes it): a work-time event without a marker.
bool has_no_marker(const Event& event);

// The events of these ids (a few: one statement binds them all) as load_events reads them, in no
// order; an id that names no event has none. Nothing is deleted.
Result<std::vector<Event>> load_events_by_id(Database& db, const std::vector<std::int64_t>& ids);

}  // namespace quorv::db
