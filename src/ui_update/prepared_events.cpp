/*
 * Prepares events once so that filtering and sorting them again is quick. The constructor gives
 * each event small numbers for its worker name, owner, tag and recorder and keeps the shared texts
 * aside; passing tests such numbers and answers positions, sort reorders positions, and row builds
 * a displayed row on demand. The events are held by pointer, so their vector must outlive this
 * object and stay unchanged, or the positions and pointers no longer fit.
 */
#include "ui_update/prepared_events.h"

#include "common/log.h"
#include "db/date_texts.h"
#include "records/recorder_naming.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>

namespace quorv {
namespace {

namespace chr = std::chrono;

bool is_blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// The date as a day count from 1970-01-01, none when it names no day.
std::optional<std::int32_t> day_count(const Date& date) {
    if (date.month < 1 || date.month > 12) return std::nullopt;
    // chrono::day holds only 0 to 255 reliably, so the day is clamped first: 300 becomes 255 and
    // -5 becomes 0, and ok() refuses both, as it does 31 April.
    const chr::year_month_day ymd{chr::year(date.year), chr::month(static_cast<unsigned>(date.month)),
                                  chr::day(static_cast<unsigned>(std::clamp(date.day, 0, 255)))};
    if (!ymd.ok() || date.day < 1) return std::nullopt;
    return chr::sys_days(ymd).time_since_epoch().count();
}

// The range date as a day count, or none after logging why it is no date.
std::optional<std::int32_t> range_day(const Date& date, const char* bad_month, const char* bad_date) {
    const auto day = day_count(date);
    if (day) return day;
    if (date.month < 1 || date.month > 12)
        log::error(std::string(bad_month) + "month " + std::to_string(date.month) + " out of range");
    else
        log::error(std::string(bad_date) + "no such day: " + std::to_string(date.year) + "-" +
                   std::to_string(date.month) + "-" + std::to_string(date.day));
    return std::nullopt;
}

// Index 0 keeps the events that are not system ones, 1 the system ones, and other values let both
// through.
bool passes_kind(bool system, int index) {
    if (index == 0) return !system;
    if (index == 1) return system;
    return true;
}

std::string type_text(const Event& event, const EventRowTexts& texts) {
    // Only RFID events are worded by their marker. An unknown marker or type is shown as stored,
    // so it still appears in the list.
    if (event.eventType == "RFID") {
        const std::string& marker = event.eventMarker;
        if (marker == "Start") return texts.start;
        if (marker == "Stop") return texts.stop;
        if (marker == "Break") return texts.break_start;
        if (marker == "Remote") return texts.remote;
        if (marker == "NA") return texts.na;
        return marker;
    }
    if (event.eventType == "Date") return "Zmiana daty";
    if (event.eventType == "PowerON") return "Uruchomienie";
    return event.eventType;
}

std::string recorder_text(const Event& event) {
    if (event.temp_device_model <= 0) return "--";
    std::string name = model_display_name(event.temp_device_model, event.temp_device_connection);
    if (!event.temp_device_alias.empty() && event.temp_device_alias != name)
        name += " (" + event.temp_device_alias + ")";
    return name;
}

// Reorders the positions stably by the rank of their event (of `count` ranks), ascending or descending.
void count_into_place(std::vector<std::uint32_t>& positions, const std::vector<std::uint32_t>& rank_of,
                      std::uint32_t count, bool ascending) {
    // Counts go one slot up, so after the running sum starts[s] is where slot s begins. Ranks 1,
    // 0, 1 of 2 give 0, 1, 2, then 0, 1, 3, and the positions land at places 1, 0 and 2.
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(count) + 1, 0);
    // Descending mirrors the slots; reversing the result instead would also turn round the order
    // of ties.
    const auto slot = [&](std::uint32_t position) { return ascending ? rank_of[position] : count - 1 - rank_of[position]; };
    for (const std::uint32_t position : positions) ++starts[slot(position) + 1];
    for (std::size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
    std::vector<std::uint32_t> placed(positions.size());
    for (const std::uint32_t position : positions) placed[starts[slot(position)]++] = position;
    positions = std::move(placed);
}

// Dense ids of the events at `positions` by `key_of(index)`, and the first event of each id.
template <class Key, class KeyOf>
std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> classes_of(
    std::size_t events, const std::vector<std::uint32_t>& positions, const KeyOf& key_of) {
    // Indexed by event and not by place in `positions`; the 0 of an event that was not asked for
    // means nothing.
    std::vector<std::uint32_t> class_of(events, 0);
    std::vector<std::uint32_t> first_of;
    std::unordered_map<Key, std::uint32_t> ids;
    for (const std::uint32_t position : positions) {
        const auto [id, added] = ids.try_emplace(key_of(position), static_cast<std::uint32_t>(first_of.size()));
        if (added) first_of.push_back(position);
        class_of[position] = id->second;
    }
    return {std::move(class_of), std::move(first_of)};
}

}  // namespace

PreparedEvents::PreparedEvents(const std::vector<Event>& events, std::uint32_t name_order)
    : events_(&events), name_order_(name_order) {
    tested_.reserve(events.size());
    for (const Event& event : events) {
        const bool system = event.eventType == "PowerON" || event.eventType == "Date";
        // floor rounds down, so a time before 1970 falls on its own day, where a truncating cast
        // would give the next one.
        const auto day = chr::floor<chr::days>(db::parse_event_time(event)).time_since_epoch().count();
        const auto tag = tag_by_text_.try_emplace(event.temp_tag, static_cast<std::uint32_t>(tag_by_text_.size())).first;
        // tested_[i] and (*events_)[i] must stay a pair, because passing and row read both by one
        // index.
        tested_.push_back({static_cast<std::int32_t>(day), worker_of(event), owner_of(event), recorder_of(event),
                           tag->second, system, event.eventSource == "APP", event.eventSource == "DELETED",
                           event.eventMarker == "NA"});
        // Times are compared as text, so their stored format has to sort as time does. Of equal
        // times the first is kept, and newest_ points into the caller's vector.
        if (!event.dateTime.empty() && (!newest_ || event.dateTime > newest_->dateTime)) newest_ = &event;
    }
}

std::uint32_t PreparedEvents::worker_of(const Event& event) {
    const auto [known, added] =
        worker_by_stored_name_.try_emplace(event.temp_workerName, static_cast<std::uint32_t>(worker_names_.size()));
    // The id is the name's place in worker_names_, so both are added together; reordering the name
    // is done once for each stored name, not for each event.
    if (added) worker_names_.push_back(db::reorder_full_name(event.temp_workerName, name_order_));
    return known->second;
}

std::uint32_t PreparedEvents::owner_of(const Event& event) {
    // 0 means an event without a worker, so real owners count from 1.
    if (!event.workerID) return 0;
    return owner_by_id_.try_emplace(*event.workerID, static_cast<std::uint32_t>(owner_by_id_.size() + 1)).first->second;
}

std::uint32_t PreparedEvents::recorder_of(const Event& event) {
    // The alias goes last because it may itself hold '|'; the numbers before it cannot, so two
    // different recorders never share a key.
    std::string key = std::to_string(event.temp_device_model) + '|' + std::to_string(event.temp_device_connection) +
                      '|' + event.temp_device_alias;
    const auto [known, added] = recorder_by_key_.try_emplace(std::move(key), static_cast<std::uint32_t>(recorder_texts_.size()));
    if (added) recorder_texts_.push_back(recorder_text(event));
    return known->second;
}

UiEventRow PreparedEvents::row(const Event& event, const Tested& tested, const EventRowTexts& texts) const {
    const std::string& worker_name = worker_names_[tested.worker];
    UiEventRow row;
    row.worker = is_blank(worker_name) ? "--" : worker_name;
    row.worker_id = event.workerID.value_or(-1);
    row.tag = (event.temp_tag.empty() || event.temp_tag == "0000000000") ? "--" : event.temp_tag;
    row.date_text = db::event_date_text(event.dateTime);
    row.occurred_at = event.dateTime;
    row.id = std::to_string(event.id);
    row.marker = event.eventMarker;
    row.source = event.eventSource;
    row.type_text = type_text(event, texts);
    if (event.eventSource == "USB") {
        row.source_text = recorder_texts_[tested.recorder];
    } else if (event.eventSource == "APP") {
        row.source_text = "--";
        row.notes = texts.added_manually;
    } else if (event.eventSource == "DELETED") {
        row.source_text = recorder_texts_[tested.recorder];
        row.notes = texts.deleted_manually;
    } else {
        row.source_text = event.eventSource;
    }
    // Done last, when the texts are final. A "--" for worker or tag stays plain, and the raw
    // marker, source and time are left as they are.
    if (event.eventSource == "DELETED") {
        if (row.worker != "--") row.worker = db::strike_through(row.worker);
        if (row.tag != "--") row.tag = db::strike_through(row.tag);
        row.date_text = db::strike_through(row.date_text);
        row.type_text = db::strike_through(row.type_text);
        row.source_text = db::strike_through(row.source_text);
    }
    return row;
}

std::vector<std::uint32_t> PreparedEvents::passing(const EventFilter& filter) const {
    std::vector<std::uint32_t> passing;
    // Without events the dates are not tested, so a bad range logs nothing.
    if (events_->empty()) return passing;
    const auto start =
        range_day(filter.start_date, "Nieprawidłowy miesiąc daty startowej: ", "Nieprawidłowa data startowa: ");
    if (!start) return passing;
    const auto end = range_day(filter.end_date, "Nieprawidłowy miesiąc daty końcowej: ", "Nieprawidłowa data końcowa: ");
    if (!end) return passing;
    // Indexed by owner number, so slot 0, no worker, stays false. A chosen id that no event has is
    // skipped.
    std::vector<bool> chosen(owner_by_id_.size() + 1, false);
    for (const std::int64_t id : filter.chosen_workers)
        if (const auto found = owner_by_id_.find(id); found != owner_by_id_.end()) chosen[found->second] = true;
    const bool any_chosen = !filter.chosen_workers.empty();
    for (std::size_t i = 0; i < tested_.size(); ++i) {
        const Tested& t = tested_[i];
        const Event& event = (*events_)[i];
        if (!passes_kind(t.system, filter.event_filter_index)) continue;
        // Type 0 takes all models. For another type, a hand-made event of a different model still
        // fits 512 with the marker NA and 513 without it.
        if (filter.device_type != 0 && filter.device_type != event.temp_device_model) {
            // Hand-made events have no recorder: the marker tells the family.
            if (!t.by_hand || !((filter.device_type == 512 && t.marker_na) || (filter.device_type == 513 && !t.marker_na)))
                continue;
        }
        // Both ends count: the same start and end day keeps the events of that day.
        if (t.day < *start || t.day > *end) continue;
        // Index 1 ignores the workers. Otherwise a choice keeps the events of the chosen owners,
        // and no choice keeps only those without a worker; chosen ids that are all unknown let
        // nothing through.
        if (filter.event_filter_index != 1 && (any_chosen ? !chosen[t.owner] : t.owner != 0)) continue;
        passing.push_back(static_cast<std::uint32_t>(i));
    }
    return passing;
}

UiEventRow PreparedEvents::row(std::uint32_t index, const EventRowTexts& texts) const {
    return row((*events_)[index], tested_[index], texts);
}

std::pair<std::vector<std::uint32_t>, std::uint32_t> PreparedEvents::time_ranks(
    const std::vector<std::uint32_t>& positions) const {
    const std::vector<Event>& events = *events_;
    std::vector<std::uint32_t> rank_of(events.size(), 0);
    // The events come newest first: walked from the last, their times rise.
    std::vector<bool> wanted(events.size(), false);
    for (const std::uint32_t position : positions) wanted[position] = true;
    std::uint32_t rank = 0;
    const std::string* last = nullptr;
    bool rising = true;
    // Ranks are made without sorting until a time falls, which ends the walk and leaves the work
    // to the sort below. Times 9:00, 8:30, 8:30 in stored order get ranks 1, 0, 0.
    for (std::size_t i = events.size(); rising && i-- > 0;) {
        if (!wanted[i]) continue;
        const std::string& time = events[i].dateTime;
        if (last && time != *last) {
            rising = *last < time;
            ++rank;
        }
        last = &time;
        rank_of[i] = rank;
    }
    if (rising) return {std::move(rank_of), positions.empty() ? 0 : rank + 1};
    std::vector<std::uint32_t> by_time = positions;
    std::sort(by_time.begin(), by_time.end(),
              [&](std::uint32_t a, std::uint32_t b) { return events[a].dateTime < events[b].dateTime; });
    // An abandoned walk has left ranks behind; each position is ranked anew here, so none of them
    // remains.
    rank = 0;
    for (std::size_t k = 0; k < by_time.size(); ++k) {
        if (k > 0 && events[by_time[k - 1]].dateTime != events[by_time[k]].dateTime) ++rank;
        rank_of[by_time[k]] = rank;
    }
    return {std::move(rank_of), by_time.empty() ? 0 : rank + 1};
}

std::pair<std::vector<std::uint32_t>, std::uint32_t> PreparedEvents::ranks(const std::vector<std::uint32_t>& positions,
                                                                           int column,
                                                                           const EventRowTexts& texts) const {
    if (column == 2) return time_ranks(positions);
    // The events of one class have one text in the column: what the row's text is made of.
    const std::vector<Event>& events = *events_;
    auto [class_of, first_of] = [&] {
        switch (column) {
            case 0:
                return classes_of<std::uint64_t>(events.size(), positions, [&](std::uint32_t i) {
                    // The shift makes room for the deleted flag, since a deleted row's text is
                    // struck through and sorts as another text: worker 5 gives 10, or 11 when
                    // deleted.
                    return std::uint64_t{tested_[i].worker} << 1 | tested_[i].deleted;
                });
            case 1:
                return classes_of<std::uint64_t>(events.size(), positions, [&](std::uint32_t i) {
                    return std::uint64_t{tested_[i].tag} << 1 | tested_[i].deleted;
                });
            case 3:
                return classes_of<std::string>(events.size(), positions, [&](std::uint32_t i) {
                    const Event& e = events[i];
                    // The length in front shows where the type ends: "AB" with "C" and "A" with
                    // "BC" would otherwise both read "ABC".
                    std::string key = std::to_string(e.eventType.size());
                    key.append(1, tested_[i].deleted ? 'D' : ':').append(e.eventType).append(e.eventMarker);
                    return key;
                });
            case 4:
                return classes_of<std::string>(events.size(), positions, [&](std::uint32_t i) {
                    // The source belongs in the key because row words this column by it: for "APP"
                    // it is "--" whatever the recorder.
                    std::string key = std::to_string(tested_[i].recorder);
                    key.append(1, ':').append(events[i].eventSource);
                    return key;
                });
            default:
                return classes_of<std::string>(events.size(), positions,
                                               [&](std::uint32_t i) { return events[i].eventSource; });
        }
    }();
    std::vector<std::string> texts_of;
    texts_of.reserve(first_of.size());
    // One row is built for each class, not for each event: ten thousand events of forty names,
    // none deleted, need at most forty rows here.
    for (const std::uint32_t first : first_of) texts_of.push_back(event_sort_key(row(first, texts), column));
    std::vector<std::uint32_t> by_text(first_of.size());
    std::iota(by_text.begin(), by_text.end(), 0u);
    std::sort(by_text.begin(), by_text.end(), [&](std::uint32_t a, std::uint32_t b) { return texts_of[a] < texts_of[b]; });
    std::vector<std::uint32_t> class_rank(first_of.size(), 0);
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < by_text.size(); ++k) {
        // Classes with the same text share a rank, so "A", "B", "B" give 0, 1, 1. Separate ranks
        // would order equal texts arbitrarily and undo the earlier sorts among them.
        if (k > 0 && texts_of[by_text[k - 1]] != texts_of[by_text[k]]) ++rank;
        class_rank[by_text[k]] = rank;
    }
    // Class numbers are overwritten by ranks in place, so `positions` must not name an event
    // twice: the second pass would take a rank for a class.
    for (const std::uint32_t position : positions) class_of[position] = class_rank[class_of[position]];
    return {std::move(class_of), by_text.empty() ? 0 : rank + 1};
}

void PreparedEvents::sort(std::vector<std::uint32_t>& positions, const RowOrder& order,
                          const EventRowTexts& texts) const {
    if (positions.size() < 2) return;
    // Oldest sort first, each stable: the newest decides, ties go to the one before.
    for (const ColumnSort& by : order.sorts()) {
        const auto [rank_of, count] = ranks(positions, by.column, texts);
        count_into_place(positions, rank_of, count, by.ascending);
    }
}

bool has_valid_range(const EventFilter& filter) {
    // Applies the same day rules as passing but logs nothing, and does not ask whether the start
    // comes before the end.
    return day_count(filter.start_date).has_value() && day_count(filter.end_date).has_value();
}

}  // namespace quorv
