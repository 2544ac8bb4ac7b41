#include "ui_update/snapshot_rows.h"

#include "common/log.h"
#include "contract/shared_globals.h"
#include "db/date_texts.h"
#include "records/display_name.h"
#include "records/recorder_naming.h"
#include "records/row_order.h"
#include "ui_update/shown_rows.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace quorv {
namespace {

namespace chr = std::chrono;

std::string text(const QString& value) { return value.toStdString(); }

std::string trimmed(const std::string& value) {
    const auto first = value.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    return value.substr(first, value.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// The range date as a calendar date, or the message that tells why it is none.
std::optional<chr::year_month_day> range_date(const Date& date, const char* bad_month, const char* bad_date) {
    if (date.month < 1 || date.month > 12) {
        log::error(std::string(bad_month) + "month " + std::to_string(date.month) + " out of range");
        return std::nullopt;
    }
    const chr::year_month_day ymd{chr::year(date.year), chr::month(static_cast<unsigned>(date.month)),
                                  chr::day(static_cast<unsigned>(std::clamp(date.day, 0, 255)))};
    if (!ymd.ok() || date.day < 1) {
        log::error(std::string(bad_date) + "no such day: " + std::to_string(date.year) + "-" +
                   std::to_string(date.month) + "-" + std::to_string(date.day));
        return std::nullopt;
    }
    return ymd;
}

bool is_system_event(const Event& event) { return event.eventType == "PowerON" || event.eventType == "Date"; }

bool passes_kind(const Event& event, int index) {
    if (index == 0) return !is_system_event(event);
    if (index == 1) return is_system_event(event);
    return true;
}

bool passes_device_type(const Event& event, int filter) {
    if (filter == 0 || filter == event.temp_device_model) return true;
    if (event.eventSource != "APP") return false;
    return (filter == 512 && event.eventMarker == "NA") || (filter == 513 && event.eventMarker != "NA");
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

UiEventRow event_row(const Event& event, const std::string& worker_name, const EventRowTexts& texts) {
    UiEventRow row;
    row.worker = trimmed(worker_name).empty() ? "--" : worker_name;
    row.tag = (event.temp_tag.empty() || event.temp_tag == "0000000000") ? "--" : event.temp_tag;
    row.date_text = db::event_date_text(event.dateTime);
    row.occurred_at = event.dateTime;
    row.id = std::to_string(event.id);
    row.marker = event.eventMarker;
    row.source = event.eventSource;
    row.type_text = type_text(event, texts);
    if (event.eventSource == "USB") {
        row.source_text = recorder_text(event);
    } else if (event.eventSource == "APP") {
        row.source_text = "--";
        row.notes = texts.added_manually;
    } else if (event.eventSource == "DELETED") {
        row.source_text = recorder_text(event);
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

// Id of the first worker whose display name is `name`, else -1.
int worker_id_of(const std::vector<Worker>& workers, const std::string& name, std::uint32_t name_order) {
    for (const Worker& worker : workers)
        if (display_name(worker.firstName, worker.lastName, name_order) == name) return static_cast<int>(worker.id);
    return -1;
}

std::string last_event_text(const std::vector<Event>& events) {
    const Event* newest = nullptr;
    for (const Event& event : events)
        if (!event.dateTime.empty() && (!newest || event.dateTime > newest->dateTime)) newest = &event;
    return newest ? db::event_date_text(newest->dateTime) : "—";
}

QStringList to_qt(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& t : texts) list << QString::fromStdString(t);
    return list;
}

}  // namespace

std::vector<UiWorkerRow> workers_to_ui(const std::vector<Worker>& workers, std::uint32_t name_order) {
    std::vector<UiWorkerRow> rows;
    rows.reserve(workers.size());
    for (const Worker& worker : workers) {
        std::string tags;
        for (const auto& tag : worker.temp_tags) tags += (tags.empty() ? "" : "\n") + tag;
        rows.push_back({worker.department, worker.firstName, display_name(worker.firstName, worker.lastName, name_order),
                        worker.lastName, worker.position, tags,
                        std::max(1, static_cast<int>(worker.temp_tags.size()))});
    }
    return rows;
}

std::vector<UiTagRow> cards_to_ui(const std::vector<CardRow>& cards, std::uint32_t name_order,
                                  const std::vector<Event>& events) {
    std::unordered_set<std::string_view> used;
    for (const Event& event : events) used.insert(event.temp_tag);
    std::vector<UiTagRow> rows;
    rows.reserve(cards.size());
    for (const CardRow& card : cards)
        rows.push_back({card.token, card.worker_name ? db::reorder_full_name(*card.worker_name, name_order) : std::string(),
                        used.contains(card.token)});
    return rows;
}

std::vector<UiEventRow> event_rows_to_ui(const std::vector<Event>& events, const EventFilter& filter,
                                         const EventRowTexts& texts) {
    const std::unordered_set<std::string> chosen(filter.chosen_workers.begin(), filter.chosen_workers.end());
    std::vector<UiEventRow> rows;
    if (events.empty()) return rows;
    const auto start =
        range_date(filter.start_date, "Nieprawidłowy miesiąc daty startowej: ", "Nieprawidłowa data startowa: ");
    if (!start) return rows;
    const auto end =
        range_date(filter.end_date, "Nieprawidłowy miesiąc daty końcowej: ", "Nieprawidłowa data końcowa: ");
    if (!end) return rows;
    // The cheapest tests first.
    for (const Event& event : events) {
        if (!passes_kind(event, filter.event_filter_index)) continue;
        if (!passes_device_type(event, filter.device_type)) continue;
        const chr::sys_days day = chr::floor<chr::days>(db::parse_event_time(event));
        if (day < chr::sys_days(*start) || day > chr::sys_days(*end)) continue;
        std::string worker_name = db::reorder_full_name(event.temp_workerName, filter.name_order);
        if (filter.event_filter_index != 1) {
            if (chosen.empty() ? event.workerID.has_value() : !chosen.contains(worker_name)) continue;
        }
        rows.push_back(event_row(event, worker_name, texts));
    }
    return rows;
}

EventFilter current_event_filter(const SharedGlobals& globals) {
    const UiEvents& events = globals.get<UiEvents>();
    EventFilter filter;
    filter.start_date = events.get_start_date();
    filter.end_date = events.get_end_date();
    filter.device_type = events.get_device_type_filter();
    filter.event_filter_index = events.get_event_filter_index();
    const QStringList names = events.get_worker_names();
    const QList<int> selected = events.get_selected_workers();
    for (qsizetype i = 0; i < selected.size(); ++i)
        if (selected[i] != 0 && i < names.size()) filter.chosen_workers.push_back(text(names[i]));
    filter.name_order = static_cast<std::uint32_t>(globals.get<UiSettings>().get_name_order());
    return filter;
}

EventRowTexts current_event_row_texts(const SharedGlobals& globals) {
    const UiTexts& t = globals.get<UiTexts>();
    return {text(t.get_lbl_event_start()),   text(t.get_lbl_event_stop()),       text(t.get_lbl_event_break()),
            text(t.get_lbl_event_remote()),  text(t.get_lbl_event_na()),         text(t.get_lbl_added_manually()),
            text(t.get_lbl_deleted_manually())};
}

void apply_snapshot(const SharedGlobals& globals, const db::DbSnapshot& snapshot) {
    auto& settings = globals.get<UiSettings>();
    auto& workers = globals.get<UiWorkers>();
    auto& tags = globals.get<UiTags>();
    auto& events = globals.get<UiEvents>();
    auto& reports = globals.get<UiReports>();
    const UiTexts& texts = globals.get<UiTexts>();
    const auto name_order = static_cast<std::uint32_t>(settings.get_name_order());
    const std::vector<Event>& all_events = *snapshot.events;

    std::vector<UiWorkerRow> worker_rows = workers_to_ui(snapshot.workers, name_order);
    sort_rows(worker_rows, workers.workers_order());
    std::vector<UiTagRow> tag_rows = cards_to_ui(snapshot.cards, name_order, all_events);
    sort_rows(tag_rows, tags.tags_order());
    // Filtered with the worker names and choice as they stood before this snapshot.
    std::vector<UiEventRow> event_rows =
        event_rows_to_ui(all_events, current_event_filter(globals), current_event_row_texts(globals));
    sort_rows(event_rows, events.events_order());
    show_events(events, std::move(event_rows));

    const QStringList names = to_qt(snapshot.names);
    tags.set_worker_names(names);
    tags.set_worker_choices(QStringList{texts.get_placeholder_choose_worker(), texts.get_lbl_add_new_worker()} + names);
    events.set_worker_names(names);
    QList<int> ids;
    for (const auto& name : snapshot.names) ids << worker_id_of(snapshot.workers, name, name_order);
    reports.set_report_worker_ids(ids);
    if (events.get_selected_workers().size() != names.size() || names.isEmpty()) {
        events.set_selected_workers(QList<int>(names.size(), 0));
        events.set_selected_workers_count(0);
        events.set_selected_workers_text({});
    }

    show_workers(workers, std::move(worker_rows), text(workers.get_workers_filter()));
    show_tags(tags, std::move(tag_rows), text(tags.get_tags_filter()));

    settings.set_db_tags_count(static_cast<int>(snapshot.cards.size()));
    settings.set_db_workers_count(static_cast<int>(snapshot.workers.size()));
    settings.set_db_events_count(static_cast<int>(all_events.size()));
    settings.set_last_event_text(QString::fromStdString(last_event_text(all_events)));
}

void apply_db_counts(const SharedGlobals& globals, std::int32_t workers, std::int32_t events, std::int32_t tags) {
    auto& settings = globals.get<UiSettings>();
    settings.set_db_workers_count(workers);
    settings.set_db_events_count(events);
    settings.set_db_tags_count(tags);
}

}  // namespace quorv
