/*
 * Carries the answers of the database worker to the UI thread: a method moves its data into a
 * closure, posts it and returns the poster's answer. Where a tick or a window callback follows,
 * the closure writes the globals first, so that whoever reacts finds the new values. The user may
 * act while an answer is under way, so selections are checked against the row choices sent along,
 * and report tables and the add-event form against a number or an id; a late answer is dropped.
 * Texts for the user are looked up in the closure, as they come from the window's globals.
 */
#include "ui_update/window_db_sink.h"

#include "common/end_process.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "contract/file_failure_text.h"
#include "contract/known_tag.h"
#include "contract/qt_text.h"
#include "contract/row_choices.h"
#include "contract/row_selection.h"
#include "db/date_texts.h"
#include "platform/message_box.h"
#include "report/report_table.h"
#include "ui_update/alias_result.h"
#include "ui_update/apply_devices.h"
#include "ui_update/not_stored_text.h"
#include "ui_update/separate_reports_failure.h"
#include "ui_update/shown_rows.h"
#include "ui_update/snapshot_rows.h"

#include <QPointer>
#include <QQuickWindow>

namespace quorv {
namespace {

// The braces fill UiReportRow by position, so the order here has to follow its declaration. Two
// values of the same type swapped would still compile and show up in each other's columns.
UiReportRow to_ui_row(report::ReportTableRow row) {
    return UiReportRow{std::move(row.duration),   std::move(row.end_text),   std::move(row.end_sort),
                       std::move(row.remarks),    std::move(row.start_text), std::move(row.start_sort),
                       std::move(row.activity),   std::move(row.worker_name)};
}

using ReasonText = QString (*)(const UiTexts&, const db::StoreFailure&);

// Tells that `change` about `subject` (a text, or a recorder as reported) was not stored, and why.
template <typename Subject>
auto told_not_stored(db::Change change, Subject subject, db::StoreFailure failure, ReasonText reason = store_failure_text) {
    // The closure owns the subject and the failure, as the caller's are gone when it runs. Subject
    // is a std::string for change_not_stored and a db::DeviceRow for recorder_not_stored, which
    // also passes recorder_failure_text in place of the default reason.
    return [change, subject = std::move(subject), failure = std::move(failure), reason](AppWindow& w) {
        const auto& texts = w.global<UiTexts>();
        w.invoke_show_change_not_stored(not_stored_change_text(texts, w.global<UiDevices>(), change, subject),
                                        reason(texts, failure));
    };
}

// Selects the event's row and brings it into view, unless the user chose a row since.
void show_event(AppWindow& w, const std::string& id, RowChoices choices) {
    if (chosen_since(w.globals(), choices).events) return;
    auto& events = w.global<UiEvents>();
    // The row searched for has just its id set, which is all position_of_record gets to find the
    // event by. The position is one in get_events(), while worker_edited looks among the visible
    // workers; the two kinds of index must not be mixed.
    UiEventRow shown;
    shown.id = id;
    events.show_selected_event_index(position_of_record(events.get_events(), shown));
}

// Whether the tags view is shown, where the answer to a tag's delete opens its popup. One that comes
// after the user left it is dropped (`dropped` is logged): its popup would open over another view, or
// over an import that replaces the tag it names.
bool tags_page_shown(const AppWindow& w, const std::string& dropped) {
    if (w.get_current_page() == static_cast<int>(Page::Tags)) return true;
    log::info(dropped + ": widok opuszczono przed odpowiedzią bazy danych");
    return false;
}

}  // namespace

bool UiDbSink::snapshot(db::DbSnapshot snapshot) {
    // The closure shares ownership of rows_, so the record of the last snapshot outlives this sink
    // if the closure runs later. workers_and_tags uses the same object, which lets both compare
    // with what was shown last.
    return post_([rows = rows_, snapshot = std::move(snapshot)](AppWindow& w) { rows->apply(w.globals(), snapshot); });
}

bool UiDbSink::workers_and_tags(db::DbWorkersAndTags lists) {
    return post_([rows = rows_, lists = std::move(lists)](AppWindow& w) { rows->apply(w.globals(), lists); });
}

bool UiDbSink::database_unreadable(db::UnreadableDatabase failure) {
    return post_([failure = std::move(failure)](AppWindow& w) {
        // The window is hidden ahead of the box, so the message does not stand over a view without
        // data; with no window there is nothing to hide. end_process comes last, since the user
        // has to see the message before the process goes.
        if (QQuickWindow* root = w.window()) root->hide();
        platform::show_error_box(db::kUnreadableDatabaseTitle, db::unreadable_database_text(failure));
        end_process(1);
    });
}

bool UiDbSink::devices(std::vector<db::DeviceRow> rows) {
    return post_([rows = std::move(rows)](AppWindow& w) { apply_devices(w, rows); });
}

bool UiDbSink::worker_added(std::int64_t worker_id, std::string display_name, std::int32_t add_number) {
    return post_([worker_id, name = std::move(display_name), add_number](AppWindow& w) {
        auto& workers = w.global<UiWorkers>();
        workers.set_added_worker_id(static_cast<int>(worker_id));
        workers.set_added_worker_name(to_qstring(name));
        workers.set_added_worker_number(add_number);
        // Raised after the id, name and number, so that whoever reacts to it reads the new worker.
        // A counter changes on every add, even when two workers in a row have the same name.
        workers.set_worker_tags_tick(workers.get_worker_tags_tick() + 1);
    });
}

bool UiDbSink::worker_selection_cleared(RowChoices choices) {
    return post_([choices](AppWindow& w) {
        // The two selections are judged apart: if the user chose a tag since but no worker, the
        // worker's selection is cleared and the tag's stays. -1 stands for no row.
        const ChosenSince chosen = chosen_since(w.globals(), choices);
        if (!chosen.workers) w.global<UiWorkers>().set_selected_worker_index(-1);
        if (!chosen.tags) w.global<UiTags>().set_selected_tag_index(-1);
    });
}

bool UiDbSink::worker_edited(db::ListedWorker worker, RowChoices choices) {
    // Only the id travels. The row is looked up when the closure runs, because a changed name may
    // have moved the worker to another place in the list, where an index taken earlier would point
    // at someone else.
    return post_([id = worker.id, choices](AppWindow& w) {
        if (chosen_since(w.globals(), choices).workers) return;
        auto& workers = w.global<UiWorkers>();
        UiWorkerRow edited;
        edited.id = id;
        workers.set_selected_worker_index(position_of_record(workers.get_visible_workers(), edited));
    });
}

bool UiDbSink::worker_edit_answered(std::int32_t edit_number) {
    return post_([edit_number](AppWindow& w) { w.global<UiWorkers>().set_worker_edits_answered(edit_number); });
}

bool UiDbSink::tag_selected(std::string token, RowChoices choices) {
    return post_([token = std::move(token), choices](AppWindow& w) {
        // No early return here: the call touches both a tag and a worker, and the user may have
        // chosen just one of them since, so it gets the whole answer of chosen_since and decides
        // for each.
        select_tag_and_worker(w.globals(), token, chosen_since(w.globals(), choices));
    });
}

bool UiDbSink::tag_selection_cleared(RowChoices choices) {
    return post_([choices](AppWindow& w) {
        if (!chosen_since(w.globals(), choices).tags) w.global<UiTags>().set_selected_tag_index(-1);
    });
}

bool UiDbSink::tag_has_events(std::string token) {
    return post_([token = std::move(token)](AppWindow& w) {
        if (!tags_page_shown(w, "Pominięto odmowę usunięcia znacznika " + token + ", który ma zdarzenia")) return;
        auto& tags = w.global<UiTags>();
        // The tick carries no tag; the token serves only the log line written when the answer is
        // dropped.
        tags.set_delete_refused_tick(tags.get_delete_refused_tick() + 1);
    });
}

bool UiDbSink::tag_delete_blocked(std::string token) {
    return post_([token = std::move(token)](AppWindow& w) {
        if (!tags_page_shown(w, "Pominięto usunięcie znacznika " + token)) return;
        auto& tags = w.global<UiTags>();
        // The tag is named before the tick is raised, as the popup opened by the tick would
        // otherwise ask about the tag of the previous answer.
        tags.set_delete_confirm_tag(to_qstring(token));
        tags.set_delete_confirm_tick(tags.get_delete_confirm_tick() + 1);
    });
}

bool UiDbSink::add_event_tags(std::int64_t worker_id, std::vector<std::string> tokens) {
    return post_([worker_id, tokens = std::move(tokens)](AppWindow& w) {
        auto& events = w.global<UiEvents>();
        // The answer for a worker chosen before the one the form shows now comes late: it is dropped.
        if (events.get_add_event_worker_id() != worker_id) return;
        QStringList choices;
        for (const auto& token : tokens) choices << to_qstring(token);
        events.set_add_event_tag_choices(choices);
        // The flag works once: the first answer after it is set fills the text and clears it, and
        // later answers for the same worker renew only the choices, so a tag picked meanwhile
        // stays. With tokens "A1" and "B2" and the flag set, both become choices and the text
        // becomes "A1"; with no tokens the text is emptied.
        if (events.get_add_event_worker_has_tags()) {
            events.set_add_event_tags_text(choices.isEmpty() ? QString() : choices.first());
            events.set_add_event_worker_has_tags(false);
        }
    });
}

bool UiDbSink::worker_events_counted(std::int64_t worker_id, std::int32_t count) {
    // Sent as a signal and not kept in a global, so an answer with the same count as the last one
    // still arrives. The worker's id goes along to tell whose count it is.
    return post_([worker_id, count](AppWindow& w) { emit w.global<UiWorkers>().worker_events_counted(worker_id, count); });
}

bool UiDbSink::device_events_counted(std::string mac, std::int32_t count) {
    return post_([mac = std::move(mac), count](AppWindow& w) {
        emit w.global<UiDevices>().device_events_counted(to_qstring(mac), count);
    });
}

bool UiDbSink::events_registered(std::int32_t count) {
    return post_([count](AppWindow& w) {
        w.set_fetched_events_count(count);
        w.invoke_events_registered();
    });
}

bool UiDbSink::events_not_stored(std::string recorder, std::int32_t stored, std::int32_t received,
                                 db::StoreFailure failure) {
    // Only the rows stored count as fetched.
    return post_([recorder = std::move(recorder), stored, received, failure = std::move(failure)](AppWindow& w) {
        const auto& texts = w.global<UiTexts>();
        w.set_fetched_events_count(stored);
        // The last argument tells whether any row was stored: 40 of 100 gives a count of 40 and
        // true, 0 of 100 gives 0 and false.
        w.invoke_events_not_stored(download_not_stored_text(texts, w.global<UiDevices>(), recorder, stored, received),
                                   store_failure_text(texts, failure), stored > 0);
    });
}

bool UiDbSink::event_shown(std::int64_t event_id, RowChoices choices) {
    // The rows of the events view hold their ids as text, so the number is converted before the
    // search.
    return post_([id = std::to_string(event_id), choices](AppWindow& w) { show_event(w, id, choices); });
}

bool UiDbSink::event_brought_back(std::int64_t event_id, std::int64_t removed_id, RowChoices choices) {
    return post_([id = std::to_string(event_id), removed = std::to_string(removed_id), choices](AppWindow& w) {
        // Set before show_event, which returns early if the user chose a row since: the pair of
        // ids is recorded even when the selection stays where it is. The order is the event's
        // present id, then the removed one.
        w.global<UiEvents>().set_brought_back({id, removed});
        show_event(w, id, choices);
    });
}

bool UiDbSink::database_counts(std::int32_t workers, std::int32_t events, std::int32_t tags) {
    return post_([=](AppWindow& w) { apply_db_counts(w.globals(), workers, events, tags); });
}

bool UiDbSink::import_db_progress(std::int32_t percent) {
    return post_([=](AppWindow& w) { w.global<UiSettings>().set_import_db_percent(percent); });
}

bool UiDbSink::import_db_done(std::int32_t workers, std::int32_t tags, std::int32_t events,
                              std::optional<db::ImportUnfinished> unfinished) {
    return post_([=, unfinished = std::move(unfinished)](AppWindow& w) {
        auto& settings = w.global<UiSettings>();
        settings.set_imported_workers(workers);
        settings.set_imported_tags(tags);
        settings.set_imported_events(events);
        // Written on every import, also a complete one, so that the text of an earlier unfinished
        // import does not stay in the popup.
        settings.set_import_unfinished_text(unfinished ? import_unfinished_text(w.global<UiTexts>(), *unfinished)
                                                       : QString());
        w.invoke_show_import_db_done();
    });
}

bool UiDbSink::import_db_failed(db::ImportFailure failure) {
    return post_([failure = std::move(failure)](AppWindow& w) {
        // Whether closing waits for the import is read when the closure runs, so a close asked for
        // while the failure was under way still shapes the text.
        w.global<UiSettings>().set_import_error_text(
            import_failure_text(w.global<UiTexts>(), failure, w.get_close_waits_for_import()));
        w.invoke_show_import_db_failed();
    });
}

bool UiDbSink::workers_import_summary(WorkersImportSummary summary) {
    return post_([summary = std::move(summary)](AppWindow& w) {
        auto& settings = w.global<UiSettings>();
        settings.set_workers_read(summary.workers_read);
        settings.set_workers_added(summary.workers_added);
        settings.set_workers_skipped(summary.workers_skipped);
        settings.set_tags_read(summary.tags_read);
        settings.set_tags_added(summary.tags_added);
        settings.set_tags_skipped(summary.tags_skipped);
        settings.set_import_summary_text(to_qstring(summary.text));
        w.invoke_show_csv_import_done();
    });
}

bool UiDbSink::workers_import_format_error() {
    return post_([](AppWindow& w) { w.invoke_show_import_format_error(); });
}

bool UiDbSink::workers_import_not_stored(std::string path, WorkersImportCounts done, db::StoreFailure failure) {
    return post_([path = std::move(path), done, failure = std::move(failure)](AppWindow& w) {
        const auto& texts = w.global<UiTexts>();
        w.invoke_show_change_not_stored(workers_import_not_stored_text(texts, path, done),
                                        store_failure_text(texts, failure));
    });
}

bool UiDbSink::report_rows(std::vector<report::ReportRow> rows, std::optional<std::string> workers_text,
                           std::uint64_t table_number) {
    // The table's texts are made here, on the worker's thread, the activities named by their kinds;
    // the UI thread names them in the current language.
    const report::ActivityLabels kinds{report::kWork, report::kBreak, report::kRemote};
    std::vector<UiReportRow> table;
    // The size is read here because the loop moves `rows` into build_report_table.
    table.reserve(rows.size());
    for (auto& row : report::build_report_table(std::move(rows), kinds, db::date_format()))
        table.push_back(to_ui_row(std::move(row)));
    // Mutable, since the closure renames and sorts the rows in place and then moves them into the
    // view.
    return post_([table = std::move(table), workers_text = std::move(workers_text), table_number](AppWindow& w) mutable {
        auto& reports = w.global<UiReports>();
        // Another table was asked for since: these rows are of a choice that is not the user's now.
        if (reports.report_tables_asked() != table_number) return;
        const auto& texts = w.global<UiTexts>();
        const report::ActivityLabels labels{texts.get_lbl_report_type_work().toStdString(),
                                            texts.get_lbl_report_type_break().toStdString(),
                                            texts.get_lbl_report_type_remote().toStdString()};
        // The names have to be in place before the sort: sorted earlier, an order by activity
        // would follow the kinds and not the names the user sees.
        for (UiReportRow& row : table) row.type_text = report::table_label(row.type_text, labels);
        sort_rows(table, reports.report_rows_order());
        show_report_rows(reports, std::move(table));
        // Without a value the workers' text stays as it is; a value that is empty clears it.
        if (workers_text) reports.set_report_workers_text(to_qstring(*workers_text));
    });
}

bool UiDbSink::report_not_written(std::string path, platform::FileFailure reason) {
    return post_([path = std::move(path), reason = std::move(reason)](AppWindow& w) {
        auto& reports = w.global<UiReports>();
        reports.set_report_failed_path(to_qstring(path));
        reports.set_report_failed_reason(file_failure_text(w.global<UiTexts>(), reason));
        // The failure popup is shared with separate_reports_not_written, so the count and both
        // lists are reset here. After three separate reports failed, a single failed one would
        // otherwise show a count of 3 and the old files.
        reports.set_report_failed_count(1);
        reports.set_report_failed_files({});
        reports.set_report_written_files({});
        w.invoke_show_report_failed();
    });
}

bool UiDbSink::separate_reports_not_written(report::SeparateReports outcome) {
    return post_([outcome = std::move(outcome)](AppWindow& w) {
        // The texts are made from the outcome in one go, while the count is taken from the
        // outcome's own list: two reports not written give 2 and one reason for the folder.
        const SeparateReportsFailure failure = separate_reports_failure(w.global<UiTexts>(), outcome);
        auto& reports = w.global<UiReports>();
        reports.set_report_failed_path(failure.folder);
        reports.set_report_failed_reason(failure.reason);
        reports.set_report_failed_count(static_cast<int>(outcome.not_written.size()));
        reports.set_report_failed_files(failure.not_written);
        reports.set_report_written_files(failure.written);
        w.invoke_show_report_failed();
    });
}

bool UiDbSink::report_without_logo(std::string logo) {
    return post_([logo = std::move(logo)](AppWindow& w) { w.invoke_show_report_logo_missing(to_qstring(logo)); });
}

bool UiDbSink::export_not_written(std::string path, platform::FileFailure reason) {
    return post_([path = std::move(path), reason = std::move(reason)](AppWindow& w) {
        w.invoke_show_export_failed(to_qstring(path), file_failure_text(w.global<UiTexts>(), reason));
    });
}

bool UiDbSink::alias_stored(const db::cmd::UpdateAlias& save, std::optional<db::StoreFailure> failure) {
    // `save` is a reference, but the capture copies the command, so the closure does not depend on
    // the caller's. The qualified name is needed because the member of the same name hides the
    // free function.
    return post_([save, failure = std::move(failure)](AppWindow& w) { quorv::alias_stored(w, save, failure); });
}

bool UiDbSink::change_not_stored(db::Change change, std::string subject, db::StoreFailure failure) {
    return post_(told_not_stored(change, std::move(subject), std::move(failure)));
}

bool UiDbSink::recorder_not_stored(db::DeviceRow reported, db::StoreFailure failure) {
    return post_(told_not_stored(db::Change::AddRecorder, std::move(reported), std::move(failure), recorder_failure_text));
}

bool UiDbSink::device_type_checked(std::int32_t model, std::uint64_t check_number) {
    return post_([model, check_number](AppWindow& w) {
        // Only the last check's answer shows: after a later check or a type picked, the type and table stay.
        if (w.global<UiEvents>().show_checked_device_type(model, check_number))
            w.global<UiReports>().invoke_generate_report_table();
    });
}

}  // namespace quorv
