#pragma once

#include "db/db_ui_sink.h"
#include "records/card_row.h"
#include "records/records.h"
#include "records/row_records.h"
#include "ui_update/prepared_events.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The snapshot of the database worker turned into the rows and lists of the views (UI thread).
namespace quorv {

class SharedGlobals;

std::vector<UiWorkerRow> workers_to_ui(const std::vector<Worker>& workers, std::uint32_t name_order);
// `carries_tag` tells which tag numbers an event carries.
std::vector<UiTagRow> cards_to_ui(const std::vector<CardRow>& cards, std::uint32_t name_order,
                                  const std::function<bool(const std::string&)>& carries_tag);

// The filter and texts as the globals hold them now.
EventFilter current_event_filter(const SharedGlobals& globals);
EventRowTexts current_event_row_texts(const SharedGlobals& globals);

// Puts the snapshots into the globals and keeps what it made of the last one: the events prepared
// once per list and name order, and what the events view's rows were made from, so that a snapshot
// equal to the last one changes nothing and a filter change is one pass over the prepared events.
class SnapshotRows {
public:
    // All and visible rows in each table's order, names lists, the worker choice, the database
    // statistics and the read each view's rows are of. Each table's selection stays on its record, the
    // worker choice on its workers.
    void apply(const SharedGlobals& globals, const db::DbSnapshot& snapshot);
    // The same for the workers and tags alone; the events view and its statistics stay.
    void apply(const SharedGlobals& globals, const db::DbWorkersAndTags& lists);

private:
    // What the shown event rows were made of.
    struct EventRowsMade {
        std::uint64_t prepared = 0;  // the generation of the prepared events
        EventFilter filter;
        EventRowTexts texts;
        std::uint32_t date_format = 0;

        bool operator==(const EventRowsMade&) const = default;
    };

    const PreparedEvents& prepared(const db::SharedEvents& events, std::uint32_t name_order);
    // Rows and names of the workers and tags views, the worker names of the others; `names` are
    // made in `names_order`, which may still differ from the one just chosen.
    void show_workers_and_tags(const SharedGlobals& globals, const std::vector<std::string>& names,
                               std::uint32_t names_order, const std::vector<Worker>& workers,
                               const std::vector<CardRow>& cards, db::ListsRead lists_read,
                               const std::function<bool(const std::string&)>& carries_tag);
    void show_event_rows(const SharedGlobals& globals);

    db::SharedEvents events_;  // what prepared_ points into
    std::shared_ptr<const PreparedEvents> prepared_;
    // The ones replaced, held until no view shows them and then freed off the UI thread.
    std::pair<db::SharedEvents, std::shared_ptr<const PreparedEvents>> retired_;
    std::uint64_t generation_ = 0;
    std::optional<EventRowsMade> event_rows_made_;
};

void apply_db_counts(const SharedGlobals& globals, std::int32_t workers, std::int32_t events, std::int32_t tags);

}  // namespace quorv
