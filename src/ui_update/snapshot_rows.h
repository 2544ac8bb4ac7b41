#pragma once

#include "contract/calendar_date.h"
#include "contract/row_records.h"
#include "db/db_ui_sink.h"
#include "records/card_row.h"
#include "records/records.h"

#include <cstdint>
#include <string>
#include <vector>

// The snapshot of the database worker turned into the rows and lists of the views (UI thread).
namespace quorv {

class SharedGlobals;

// What the events view currently filters by.
struct EventFilter {
    Date start_date;
    Date end_date;
    int device_type = 0;         // 0 every recorder type, else a model number
    int event_filter_index = 0;  // 0 work-time events, 1 system events, any other every event
    std::vector<std::string> chosen_workers;
    std::uint32_t name_order = 0;
};

// The words of the event rows, from UiTexts at the moment the rows are built.
struct EventRowTexts {
    std::string start, stop, break_start, remote, na;
    std::string added_manually, deleted_manually;
};

std::vector<UiWorkerRow> workers_to_ui(const std::vector<Worker>& workers, std::uint32_t name_order);
std::vector<UiTagRow> cards_to_ui(const std::vector<CardRow>& cards, std::uint32_t name_order,
                                  const std::vector<Event>& events);
// The rows of the events that pass the filter, in the events' order. An invalid range date logs
// one error and lets none pass.
std::vector<UiEventRow> event_rows_to_ui(const std::vector<Event>& events, const EventFilter& filter,
                                         const EventRowTexts& texts);

// The filter and texts as the globals hold them now.
EventFilter current_event_filter(const SharedGlobals& globals);
EventRowTexts current_event_row_texts(const SharedGlobals& globals);

// Puts one snapshot into the globals: all and visible rows in each table's order, names lists, the
// worker choice and the database statistics. Each table's selection stays on its record.
void apply_snapshot(const SharedGlobals& globals, const db::DbSnapshot& snapshot);

void apply_db_counts(const SharedGlobals& globals, std::int32_t workers, std::int32_t events, std::int32_t tags);

}  // namespace quorv
