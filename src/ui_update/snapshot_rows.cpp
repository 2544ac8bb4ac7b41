/*
 * Carries what was read from the database into the UI globals: event rows, worker and tag tables,
 * worker choices, counts and read numbers. A full snapshot first prepares its events, or reuses
 * the prepared ones, then shows the event rows, and only then replaces the workers and tags, whose
 * has-events mark comes from the prepared events. A read of workers and tags alone takes the
 * second half of that path with its own tag list. The prepared events are kept between calls, with
 * a generation number by which unchanged event rows are recognised.
 */
#include "ui_update/snapshot_rows.h"

#include "common/log.h"
#include "contract/shared_globals.h"
#include "db/date_texts.h"
#include "records/display_name.h"
#include "records/row_order.h"
#include "ui_update/drop_elsewhere.h"
#include "ui_update/filtered_events.h"
#include "ui_update/shown_rows.h"
#include "ui_update/worker_choice.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace quorv {
namespace {

std::string text(const QString& value) { return value.toStdString(); }

// The id of each name, -1 where no worker bears it: the first worker of that display name not
// given to an earlier name, so two workers of one name keep their own ids.
QList<int> worker_ids_of(const std::vector<Worker>& workers, const std::vector<std::string>& names,
                         std::uint32_t name_order) {
    std::vector<std::string> worker_names;
    worker_names.reserve(workers.size());
    for (const Worker& worker : workers)
        worker_names.push_back(display_name(worker.firstName, worker.lastName, name_order));
    // Marks workers already matched. With workers 4 and 9 both shown as "Jan Nowak", the first
    // such name gets 4, the second 9, and a third would get -1.
    std::vector<bool> given(workers.size(), false);
    QList<int> ids;
    ids.reserve(static_cast<qsizetype>(names.size()));
    for (const auto& name : names) {
        std::size_t i = 0;
        while (i < workers.size() && (given[i] || worker_names[i] != name)) ++i;
        if (i < workers.size()) given[i] = true;
        ids << (i < workers.size() ? static_cast<int>(workers[i].id) : -1);
    }
    return ids;
}

std::string last_event_text(const PreparedEvents& events) {
    // Newest means the greatest stored time, not the last position in the list; without one a dash
    // is shown.
    return events.newest() ? db::event_date_text(events.newest()->dateTime) : "—";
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
        // One tag per line in a single cell, with the break put before every tag but the first.
        // The row's line count below follows the number of tags but is at least 1, so a worker
        // without tags still takes up a line.
        for (const auto& tag : worker.temp_tags) tags += (tags.empty() ? "" : "\n") + tag;
        rows.push_back({worker.department, worker.firstName, display_name(worker.firstName, worker.lastName, name_order),
                        worker.lastName, worker.position, tags,
                        std::max(1, static_cast<int>(worker.temp_tags.size())), worker.id});
    }
    return rows;
}

std::vector<UiTagRow> cards_to_ui(const std::vector<CardRow>& cards, std::uint32_t name_order,
                                  const std::function<bool(const std::string&)>& carries_tag) {
    std::vector<UiTagRow> rows;
    rows.reserve(cards.size());
    // A card without a worker gets an empty name and the id -1, the same value that stands for no
    // worker in the choice lists.
    for (const CardRow& card : cards)
        rows.push_back({card.token, card.worker_name ? db::reorder_full_name(*card.worker_name, name_order) : std::string(),
                        carries_tag(card.token), card.worker_id.value_or(-1)});
    return rows;
}

EventFilter current_event_filter(const SharedGlobals& globals) {
    const UiEvents& events = globals.get<UiEvents>();
    EventFilter filter;
    filter.start_date = events.get_start_date();
    filter.end_date = events.get_end_date();
    filter.device_type = events.get_device_type_filter();
    filter.event_filter_index = events.get_event_filter_index();
    // The choice flags are kept in UiEvents and the ids they refer to in UiReports, so both must
    // come from the same list of names when they are read here.
    filter.chosen_workers = chosen_worker_ids(events.get_selected_workers(), globals.get<UiReports>().get_report_worker_ids());
    return filter;
}

EventRowTexts current_event_row_texts(const SharedGlobals& globals) {
    const UiTexts& t = globals.get<UiTexts>();
    // The order must follow the fields of EventRowTexts: all are strings, so two swapped texts
    // would compile and show the wrong words.
    return {text(t.get_lbl_event_start()),   text(t.get_lbl_event_stop()),       text(t.get_lbl_event_break()),
            text(t.get_lbl_event_remote()),  text(t.get_lbl_event_na()),         text(t.get_lbl_added_manually()),
            text(t.get_lbl_deleted_manually())};
}

// Reuses the prepared events while both the events and the name order are the same. Must run
// before show_event_rows, which uses prepared_ without a null test.
const PreparedEvents& SnapshotRows::prepared(const db::SharedEvents& events, std::uint32_t name_order) {
    if (!prepared_ || events != events_ || prepared_->name_order() != name_order) {
        // The old events and what was prepared from them are set aside together, since
        // PreparedEvents only points into its events. They are released by apply once the event
        // rows have been replaced.
        retired_ = {std::move(events_), std::move(prepared_)};
        prepared_ = std::make_shared<const PreparedEvents>(*events, name_order);
        events_ = events;
        // Makes the record of the rows last shown differ from the next one, so show_event_rows
        // cannot take rows of the former events for current.
        ++generation_;
    }
    return *prepared_;
}

// Filtered with the worker names and choice as they stood before this snapshot. What was made of
// the same prepared events with the same filter, words and date format is shown already (a header
// sort reorders it and the order it gave is kept); an invalid range is told again each time. Rows
// are made only when a view reads them.
void SnapshotRows::show_event_rows(const SharedGlobals& globals) {
    EventRowsMade made{generation_, current_event_filter(globals), current_event_row_texts(globals), db::date_format()};
    if (made == event_rows_made_) return;
    auto& events = globals.get<UiEvents>();
    // From here on only positions are filtered and sorted. The source passed on below shares the
    // events and the prepared data, which it needs to make rows later.
    std::vector<std::uint32_t> passing = prepared_->passing(made.filter);
    prepared_->sort(passing, events.events_order(), made.texts);
    show_events(events, std::make_shared<const FilteredEvents>(events_, prepared_, std::move(passing), made.texts,
                                                               made.date_format));
    // Forgetting what was made for an invalid range keeps the early return above from applying
    // next time, so the range is tested again.
    if (has_valid_range(made.filter))
        event_rows_made_ = std::move(made);
    else
        event_rows_made_.reset();
}

void SnapshotRows::show_workers_and_tags(const SharedGlobals& globals, const std::vector<std::string>& names,
                                         std::uint32_t names_order, const std::vector<Worker>& workers,
                                         const std::vector<CardRow>& cards, db::ListsRead lists_read,
                                         const std::function<bool(const std::string&)>& carries_tag) {
    auto& settings = globals.get<UiSettings>();
    auto& workers_ui = globals.get<UiWorkers>();
    auto& tags = globals.get<UiTags>();
    auto& events = globals.get<UiEvents>();
    const UiTexts& texts = globals.get<UiTexts>();
    // The order set now, used for the texts of both tables. It may differ from names_order, the
    // order in which `names` were put together, which is the one needed to match names with
    // workers.
    const auto name_order = static_cast<std::uint32_t>(settings.get_name_order());

    std::vector<UiWorkerRow> worker_rows = workers_to_ui(workers, name_order);
    sort_rows(worker_rows, workers_ui.workers_order());
    std::vector<UiTagRow> tag_rows = cards_to_ui(cards, name_order, carries_tag);
    sort_rows(tag_rows, tags.tags_order());

    auto& reports = globals.get<UiReports>();
    // Has to be read before the new ids are set below: the flags still follow the old list, and
    // against the new ids they would name other workers.
    const std::vector<std::int64_t> chosen =
        chosen_worker_ids(events.get_selected_workers(), reports.get_report_worker_ids());
    const QStringList qt_names = to_qt(names);
    tags.set_worker_names(qt_names);
    tags.set_worker_choices(QStringList{texts.get_placeholder_choose_worker(), texts.get_lbl_add_new_worker()} + qt_names);
    events.set_worker_names(qt_names);
    const QList<int> ids = worker_ids_of(workers, names, names_order);
    // The two leading -1 stand beside the "choose" and "add new" entries, so that one index serves
    // both lists: index 2 is the first worker in each.
    tags.set_worker_choice_ids(QList<int>{-1, -1} + ids);
    reports.set_report_worker_ids(ids);
    // The choice stays on its workers, under their names of now. A chosen worker who is gone leaves
    // it alone: the views and the saved filters follow the workers left, as after a Choose.
    const QList<int> flags = flags_choosing(chosen, ids);
    show_worker_choice(globals, flags);
    // Fewer ids come back when a chosen worker has no place in the new list: with 4 and 9 chosen
    // and 9 gone, 1 is less than 2 and the views are asked to reload. The new ids and flags are
    // already set, so the reload sees the remaining choice.
    if (chosen_worker_ids(flags, ids).size() < chosen.size()) {
        events.invoke_reload_events();
        reports.invoke_generate_report_table();
        reports.invoke_save_filters();
        reports.invoke_check_device_types();
    }

    // The tables are filled with the filter text that stands in each view, so a new read does not
    // undo the user's filtering.
    show_workers(workers_ui, std::move(worker_rows), text(workers_ui.get_workers_filter()));
    show_tags(tags, std::move(tag_rows), text(tags.get_tags_filter()));
    const auto read = static_cast<double>(lists_read);
    workers_ui.set_shown_workers_read(read);
    tags.set_shown_tags_read(read);
    settings.set_db_tags_count(static_cast<int>(cards.size()));
    settings.set_db_workers_count(static_cast<int>(workers.size()));
}

void SnapshotRows::apply(const SharedGlobals& globals, const db::DbSnapshot& snapshot) {
    auto& settings = globals.get<UiSettings>();
    // The reference stays good while prepared_ is not replaced; the tag test below and the counts
    // at the end rely on it.
    const PreparedEvents& all_events = prepared(snapshot.events, static_cast<std::uint32_t>(settings.get_name_order()));
    auto& events = globals.get<UiEvents>();
    events.set_known_events(snapshot.events);
    // Comes before the workers and tags, which replace the ids the event filter is read with. If a
    // chosen worker turns out to be gone, that later step asks for the events again.
    show_event_rows(globals);
    events.set_shown_events_read(static_cast<double>(snapshot.lists_read));
    globals.get<UiDevices>().set_shown_devices_read(static_cast<double>(snapshot.lists_read));
    show_workers_and_tags(globals, snapshot.names, snapshot.name_order, snapshot.workers, snapshot.cards,
                          snapshot.lists_read, [&all_events](const std::string& tag) { return all_events.carries_tag(tag); });
    // The events view shows no row of them any more; what the worker holds of them is its own.
    if (retired_.second) drop_elsewhere(std::exchange(retired_, {}));
    settings.set_db_events_count(static_cast<int>(all_events.events().size()));
    settings.set_last_event_text(QString::fromStdString(last_event_text(all_events)));
}

void SnapshotRows::apply(const SharedGlobals& globals, const db::DbWorkersAndTags& lists) {
    // A set, because it is asked once for every card. This read brings no events, so the event
    // rows, the prepared events and the event count stay as they are.
    const std::unordered_set<std::string> with_events(lists.tags_with_events.begin(), lists.tags_with_events.end());
    show_workers_and_tags(globals, lists.names, lists.name_order, lists.workers, lists.cards, lists.lists_read,
                          [&with_events](const std::string& tag) { return with_events.contains(tag); });
}

void apply_db_counts(const SharedGlobals& globals, std::int32_t workers, std::int32_t events, std::int32_t tags) {
    // Sets the three counts alone, from the figures given; no table is touched, so they can differ
    // from the number of rows shown.
    auto& settings = globals.get<UiSettings>();
    settings.set_db_workers_count(workers);
    settings.set_db_events_count(events);
    settings.set_db_tags_count(tags);
}

}  // namespace quorv
