#pragma once

#include "db/db_command.h"
#include "db/device_rows.h"
#include "db/store_failure.h"
#include "db/unreadable_database.h"
#include "db/workers_file/summary.h"
#include "platform/file_failure.h"
#include "records/card_row.h"
#include "records/records.h"
#include "report/report_file.h"
#include "report/report_types.h"

#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace quorv::db {

// The event list as read at one reload. It is never changed once read, so the worker and the user
// interface share it; a snapshot posted again without a reload in between holds the same list.
using SharedEvents = std::shared_ptr<const std::vector<Event>>;

// Everything the user interface shows of workers, tags and events, taken at one moment.
struct DbSnapshot {
    std::vector<std::string> names;  // worker display names in the current name order
    std::vector<Worker> workers;
    std::vector<CardRow> cards;
    SharedEvents events;  // never null
    std::uint32_t name_order = 0;  // the order of the names
    ListsRead lists_read = 0;      // the read the workers and tags are of
};

// The workers and tags as read at start-up before the events, which take long on a large file.
struct DbWorkersAndTags {
    std::vector<std::string> names;  // worker display names in the current name order
    std::vector<Worker> workers;
    std::vector<CardRow> cards;
    std::vector<std::string> tags_with_events;  // the tag numbers some stored event carries
    std::uint32_t name_order = 0;  // the order of the names
    ListsRead lists_read = 0;      // the read the workers and tags are of
};

// What the database worker reports to the user interface. Every method is called on the worker
// thread with data the call owns; an implementation hands it to the UI thread (a posted closure)
// and returns at once, never waiting for the UI. Each returns false only when nothing can be
// posted any more because the UI's event loop has ended.
class DbUiSink {
public:
    virtual ~DbUiSink() = default;

    // The whole snapshot, applied to the workers, tags and events views. An event list that is the
    // same object as the last one posted has not changed.
    virtual bool snapshot(DbSnapshot snapshot) = 0;
    // The workers and tags views and the worker names before the first snapshot; the events view
    // and the event statistics wait for the snapshot.
    virtual bool workers_and_tags(DbWorkersAndTags lists) = 0;
    // The database could not be opened or read at start-up, or another program holds it, and the
    // worker has ended: the user is told and the program ends with exit code 1.
    virtual bool database_unreadable(UnreadableDatabase failure) = 0;
    // The recorder rows read from the table, newest first, merged into the devices view.
    virtual bool devices(std::vector<DeviceRow> rows) = 0;

    // A worker was added (or one with the same four texts was there already) by the add numbered
    // `add_number`: UiWorkers.added_worker_id := his id, added_worker_name := his name and
    // added_worker_number := add_number, then UiWorkers.worker_tags_tick + 1.
    virtual bool worker_added(std::int64_t worker_id, std::string display_name, std::int32_t add_number) = 0;
    // The edit numbered `edit_number` is done with, stored or not (what shows its outcome posted
    // before): UiWorkers.worker_edits_answered := edit_number.
    virtual bool worker_edit_answered(std::int32_t edit_number) = 0;
    // The answers below select or clear a row only in a table where the user has chosen no row
    // since `choices`, the choices handed with their command.

    // UiWorkers.selected_worker_index := -1 and UiTags.selected_tag_index := -1.
    virtual bool worker_selection_cleared(RowChoices choices) = 0;
    // A worker's texts were changed to those of `worker` (its snapshot posted before): the workers
    // view selects that worker's row, or none when the filter hides it.
    virtual bool worker_edited(ListedWorker worker, RowChoices choices) = 0;
    // Selects the tag's row in the tags view and, when it is assigned, its worker's row.
    virtual bool tag_selected(std::string token, RowChoices choices) = 0;
    // UiTags.selected_tag_index := -1.
    virtual bool tag_selection_cleared(RowChoices choices) = 0;
    // The answers to a tag's delete below open the tags view's popups; a window that no longer shows
    // that view drops them and logs it.

    // The tag `token` has events and stays: UiTags.delete_refused_tick + 1.
    virtual bool tag_has_events(std::string token) = 0;
    // The tag is assigned and waits for confirmation: UiTags.delete_confirm_tag := token, then
    // UiTags.delete_confirm_tick + 1.
    virtual bool tag_delete_blocked(std::string token) = 0;
    // The add-event popup's tag choices: the tags of the worker of that id (apply_add_event_tags).
    virtual bool add_event_tags(std::int64_t worker_id, std::vector<std::string> tokens) = 0;
    // How many events deleting the worker takes with it (its hand-entered ones); -1 when they could
    // not be counted.
    virtual bool worker_events_counted(std::int64_t worker_id, std::int32_t count) = 0;
    // How many events deleting the recorder takes with it (every event stored with it); -1 when
    // they could not be counted.
    virtual bool device_events_counted(std::string mac, std::int32_t count) = 0;

    // One recorder's download is stored: AppWindow.fetched_events_count := count (every row received),
    // then AppWindow.events_registered, which moves the fetch cycle on.
    virtual bool events_registered(std::int32_t count) = 0;
    // The download of the recorder `recorder` (its name as the fetch sent it) could not be stored
    // wholly (`stored` of its `received` rows are), for `failure`. The fetch cycle counts only the
    // stored rows; the UI tells what was not stored and why, and goes on.
    virtual bool events_not_stored(std::string recorder, std::int32_t stored, std::int32_t received,
                                   StoreFailure failure) = 0;
    // The user's own change made or marked the event `event_id` (an edit's new event, an event
    // deleted or restored; its snapshot posted before): the events view selects that event's row
    // and brings it into view, or selects none when the filters hide it.
    virtual bool event_shown(std::int64_t event_id, RowChoices choices) = 0;
    // The user's delete of the correction `removed_id` brought back the recorder event `event_id`
    // it replaced: shown as event_shown shows it, and noted as brought back by that delete.
    virtual bool event_brought_back(std::int64_t event_id, std::int64_t removed_id, RowChoices choices) = 0;

    // UiSettings.db_workers_count, db_events_count and db_tags_count.
    virtual bool database_counts(std::int32_t workers, std::int32_t events, std::int32_t tags) = 0;

    // The running database import has copied `percent` of the chosen file into the database (posted
    // as the figure grows): UiSettings.import_db_percent.
    virtual bool import_db_progress(std::int32_t percent) = 0;
    // A database import is done: UiSettings.db_import_workers, db_import_tags and db_import_events,
    // and UiSettings.import_unfinished_text := what it could not finish in the file, told in words
    // (empty when nothing), then AppWindow.show_import_db_done (apply_db_import_done).
    virtual bool import_db_done(std::int32_t workers, std::int32_t tags, std::int32_t events,
                                std::optional<ImportUnfinished> unfinished) = 0;
    // A database import failed: UiSettings.import_error_text := the failure told in words, then
    // AppWindow.show_import_db_failed (show_db_import_failed).
    virtual bool import_db_failed(ImportFailure failure) = 0;
    // A workers file was imported: the UiSettings.import_* counters and import_summary_text, then
    // AppWindow.show_csv_import_done (apply_workers_import_summary).
    virtual bool workers_import_summary(WorkersImportSummary summary) = 0;
    // Nothing usable was found in the workers file: AppWindow.show_import_format_error.
    virtual bool workers_import_format_error() = 0;
    // A database step ended the import of the workers file `path` for `failure`; `done` counts what
    // was read and added before it: the window tells it as a change not stored.
    virtual bool workers_import_not_stored(std::string path, WorkersImportCounts done, StoreFailure failure) = 0;
    // A report's rows for the reports table: UiReports.report_rows := build_report_table(rows, the labels
    // lbl_report_type_work, _break and _remote); then, when a name comes with them,
    // UiReports.report_workers_text := that name. Nothing changes when `table_number` is not the last
    // table asked for: the user has asked for another since.
    virtual bool report_rows(std::vector<report::ReportRow> rows, std::optional<std::string> workers_text,
                             std::uint64_t table_number) = 0;
    // A report file was not written: UiReports.report_failed_path := path and report_failed_reason :=
    // the reason told in words, then AppWindow.show_report_failed.
    virtual bool report_not_written(std::string path, platform::FileFailure reason) = 0;
    // Files of a run of separate reports were not written: the report-failure popup tells them
    // and those written.
    virtual bool separate_reports_not_written(report::SeparateReports outcome) = 0;
    // A PDF report was written without its logo, whose file `logo` could not be read.
    virtual bool report_without_logo(std::string logo) = 0;
    // An export (the workers file, the database) did not write `path`: the export failure popup.
    virtual bool export_not_written(std::string path, platform::FileFailure reason) = 0;
    // The alias of the alias popup's save `save` (the command's) was stored, or not for `failure`:
    // the popup that waits for that save shows it; a failure whose popup was left is told.
    virtual bool alias_stored(const cmd::UpdateAlias& save, std::optional<StoreFailure> failure) = 0;
    // A change the user asked for was not stored, for `failure`: the window tells it. `subject`
    // names what it was about (a worker's name, a tag number, an event, a recorder's key, a file).
    virtual bool change_not_stored(Change change, std::string subject, StoreFailure failure) = 0;
    // A recorder a link reported was not stored, for `failure`: the window tells its add, naming it
    // by its row, or by `reported` (its MAC, model and connection) without one.
    virtual bool recorder_not_stored(DeviceRow reported, StoreFailure failure) = 0;
    // The recorder type the chosen range and workers call for: UiEvents.device_type_filter := model,
    // then UiReports.generate_report_table is invoked. Nothing changes when `check_number` is not the
    // last check asked for, or a type was picked since it was asked for.
    virtual bool device_type_checked(std::int32_t model, std::uint64_t check_number) = 0;
};

}  // namespace quorv::db
