#include "ui_update/prepared_events.h"

#include "common/log.h"
#include "db/date_texts.h"
#include "records/recorder_naming.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace quorv {
namespace {

namespace chr = std::chrono;

bool is_blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// The date as a day count from 1970-01-01, none when it names no day.
std::optional<std::int32_t> day_count(const Date& date) {
    if (date.month < 1 || date.month > 12) return std::nullopt;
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

bool passes_kind(bool system, int index) {
    if (index == 0) return !system;
    if (index == 1) return system;
    return true;
}

std::string type_text(const Event& event, const EventRowTexts& texts) {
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

// Runs `work(first, last)` over [0, count), in parts on threads of their own when there is much of it.
template <class Work>
void in_parts(std::size_t count, const Work& work) {
    constexpr std::size_t kRowsPerPart = 16384;
    const std::size_t parts =
        std::clamp<std::size_t>(count / kRowsPerPart, 1, std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    if (parts == 1) return work(0, count);
    std::vector<std::jthread> threads;
    for (std::size_t part = 1; part < parts; ++part)
        threads.emplace_back([&work, count, parts, part] { work(count * part / parts, count * (part + 1) / parts); });
    work(0, count / parts);
}

}  // namespace

PreparedEvents::PreparedEvents(const std::vector<Event>& events, std::uint32_t name_order)
    : events_(&events), name_order_(name_order) {
    tested_.reserve(events.size());
    for (const Event& event : events) {
        const bool system = event.eventType == "PowerON" || event.eventType == "Date";
        const auto day = chr::floor<chr::days>(db::parse_event_time(event)).time_since_epoch().count();
        tested_.push_back({static_cast<std::int32_t>(day), worker_of(event), recorder_of(event), system,
                           event.eventSource == "APP", event.eventMarker == "NA", event.workerID.has_value()});
        tags_.insert(event.temp_tag);
        if (!event.dateTime.empty() && (!newest_ || event.dateTime > newest_->dateTime)) newest_ = &event;
    }
}

std::uint32_t PreparedEvents::worker_of(const Event& event) {
    const auto [known, added] =
        worker_by_stored_name_.try_emplace(event.temp_workerName, static_cast<std::uint32_t>(worker_names_.size()));
    if (added) {
        worker_names_.push_back(db::reorder_full_name(event.temp_workerName, name_order_));
        worker_by_shown_name_.try_emplace(worker_names_.back(), known->second);
    }
    return known->second;
}

std::uint32_t PreparedEvents::recorder_of(const Event& event) {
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
    if (events_->empty()) return passing;
    const auto start =
        range_day(filter.start_date, "Nieprawidłowy miesiąc daty startowej: ", "Nieprawidłowa data startowa: ");
    if (!start) return passing;
    const auto end = range_day(filter.end_date, "Nieprawidłowy miesiąc daty końcowej: ", "Nieprawidłowa data końcowa: ");
    if (!end) return passing;
    std::vector<bool> chosen(worker_names_.size(), false);
    for (const std::string& name : filter.chosen_workers)
        if (const auto found = worker_by_shown_name_.find(name); found != worker_by_shown_name_.end())
            chosen[found->second] = true;
    const bool any_chosen = !filter.chosen_workers.empty();
    for (std::size_t i = 0; i < tested_.size(); ++i) {
        const Tested& t = tested_[i];
        const Event& event = (*events_)[i];
        if (!passes_kind(t.system, filter.event_filter_index)) continue;
        if (filter.device_type != 0 && filter.device_type != event.temp_device_model) {
            // Hand-made events have no recorder: the marker tells the family.
            if (!t.by_hand || !((filter.device_type == 512 && t.marker_na) || (filter.device_type == 513 && !t.marker_na)))
                continue;
        }
        if (t.day < *start || t.day > *end) continue;
        if (filter.event_filter_index != 1 && (any_chosen ? !chosen[t.worker] : t.has_worker)) continue;
        passing.push_back(static_cast<std::uint32_t>(i));
    }
    return passing;
}

UiEventRow PreparedEvents::row(std::uint32_t index, const EventRowTexts& texts) const {
    return row((*events_)[index], tested_[index], texts);
}

std::vector<UiEventRow> PreparedEvents::rows_of(const std::vector<std::uint32_t>& indexes,
                                                const EventRowTexts& texts) const {
    std::vector<UiEventRow> rows(indexes.size());
    in_parts(indexes.size(), [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k) rows[k] = row(indexes[k], texts);
    });
    return rows;
}

bool has_valid_range(const EventFilter& filter) {
    return day_count(filter.start_date).has_value() && day_count(filter.end_date).has_value();
}

}  // namespace quorv
