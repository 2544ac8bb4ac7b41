#pragma once

#include "contract/calendar_date.h"
#include "records/records.h"
#include "records/row_order.h"
#include "records/row_records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The events of a snapshot made ready for the events view's filters (UI thread).
namespace quorv {

// What the events view currently filters by.
struct EventFilter {
    Date start_date;
    Date end_date;
    int device_type = 0;         // 0 every recorder type, else a model number
    int event_filter_index = 0;  // 0 work-time events, 1 system events, any other every event
    std::vector<std::int64_t> chosen_workers;  // by id

    bool operator==(const EventFilter&) const = default;
};

// The words of the event rows, from UiTexts at the moment the rows are built.
struct EventRowTexts {
    std::string start, stop, break_start, remote, na;
    std::string added_manually, deleted_manually;

    bool operator==(const EventRowTexts&) const = default;
};

// What the filters test of each event (its day, kind, recorder and worker) and the texts that do
// not depend on them, worked out once for a list of events and a name order, so that
// each filter change is one pass over them. The events must outlive it.
class PreparedEvents {
public:
    PreparedEvents(const std::vector<Event>& events, std::uint32_t name_order);

    const std::vector<Event>& events() const { return *events_; }
    std::uint32_t name_order() const { return name_order_; }

    // The positions of the events that pass the filter (whose name order must be this one), in
    // the events' order. An invalid range date logs one error and lets none pass.
    std::vector<std::uint32_t> passing(const EventFilter& filter) const;
    // The row of the event at `index`.
    UiEventRow row(std::uint32_t index, const EventRowTexts& texts) const;
    // Reorders the positions as sort_rows orders the rows made of them with `texts`, without making
    // a row per event: each column's texts are ranked once and the positions counted into place.
    void sort(std::vector<std::uint32_t>& positions, const RowOrder& order, const EventRowTexts& texts) const;

    // Whether an event carries this tag number (any source, "DELETED" included).
    bool carries_tag(const std::string& token) const { return tag_by_text_.contains(token); }
    // The event with the greatest non-empty stored time, null when there is none.
    const Event* newest() const { return newest_; }

private:
    struct Tested {
        std::int32_t day;           // of the stored time, in UTC, counted from 1970-01-01
        std::uint32_t worker;       // into worker_names_
        std::uint32_t owner;        // by the worker's id, from 1; 0 without a worker
        std::uint32_t recorder;     // into recorder_texts_
        std::uint32_t tag;          // by the stored tag number
        bool system;                // "PowerON" or "Date"
        bool by_hand;               // source "APP"
        bool deleted;               // source "DELETED"
        bool marker_na;
    };

    std::uint32_t worker_of(const Event& event);
    std::uint32_t owner_of(const Event& event);
    std::uint32_t recorder_of(const Event& event);
    UiEventRow row(const Event& event, const Tested& tested, const EventRowTexts& texts) const;
    // Each position's rank by the text of `column` (equal texts, equal ranks) and the number of ranks.
    std::pair<std::vector<std::uint32_t>, std::uint32_t> ranks(const std::vector<std::uint32_t>& positions, int column,
                                                               const EventRowTexts& texts) const;
    std::pair<std::vector<std::uint32_t>, std::uint32_t> time_ranks(const std::vector<std::uint32_t>& positions) const;

    const std::vector<Event>* events_;
    std::uint32_t name_order_;
    std::vector<Tested> tested_;
    std::vector<std::string> worker_names_;   // the shown names, in the name order
    std::unordered_map<std::string_view, std::uint32_t> worker_by_stored_name_;
    std::unordered_map<std::int64_t, std::uint32_t> owner_by_id_;
    std::vector<std::string> recorder_texts_;
    std::unordered_map<std::string, std::uint32_t> recorder_by_key_;
    std::unordered_map<std::string_view, std::uint32_t> tag_by_text_;
    const Event* newest_ = nullptr;
};

// Whether both range dates name a day.
bool has_valid_range(const EventFilter& filter);

}  // namespace quorv
