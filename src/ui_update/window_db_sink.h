/*
 * Declares the sink through which the database worker reports its results to the main window. The
 * worker calls one override per kind of result; each takes its data as arguments and answers with
 * a bool, as the PostToUi it is built on does. The two members split the work: post_ is the way
 * onto the UI thread, and rows_ is state kept from one posted closure to the next.
 */
#pragma once

#include "ui_update/window_poster.h"
#include "db/db_ui_sink.h"
#include "db/workers_file/summary.h"
#include "ui_update/snapshot_rows.h"

#include <functional>
#include <memory>

namespace quorv {

// The database worker's results as closures on the UI thread, applied to the main window.
class UiDbSink final : public db::DbUiSink {
public:
    // The poster must hold a function, because calling an empty std::function throws
    // std::bad_function_call.
    explicit UiDbSink(PostToUi post) : post_(std::move(post)) {}

    bool snapshot(db::DbSnapshot snapshot) override;
    bool workers_and_tags(db::DbWorkersAndTags lists) override;
    bool database_unreadable(db::UnreadableDatabase failure) override;
    bool devices(std::vector<db::DeviceRow> rows) override;
    bool worker_added(std::int64_t worker_id, std::string display_name, std::int32_t add_number) override;
    bool worker_selection_cleared(RowChoices choices) override;
    bool worker_edited(db::ListedWorker worker, RowChoices choices) override;
    bool worker_edit_answered(std::int32_t edit_number) override;
    bool tag_selected(std::string token, RowChoices choices) override;
    bool tag_selection_cleared(RowChoices choices) override;
    bool tag_has_events(std::string token) override;
    bool tag_delete_blocked(std::string token) override;
    bool add_event_tags(std::int64_t worker_id, std::vector<std::string> tokens) override;
    bool worker_events_counted(std::int64_t worker_id, std::int32_t count) override;
    bool device_events_counted(std::string mac, std::int32_t count) override;
    bool events_registered(std::int32_t count) override;
    // `stored` and `received` have the same type, so the compiler accepts them swapped; the stored
    // count comes first.
    bool events_not_stored(std::string recorder, std::int32_t stored, std::int32_t received,
                           db::StoreFailure failure) override;
    bool event_shown(std::int64_t event_id, RowChoices choices) override;
    // Both ids are 64-bit integers: the event brought back comes first, the removed one second.
    bool event_brought_back(std::int64_t event_id, std::int64_t removed_id, RowChoices choices) override;
    bool database_counts(std::int32_t workers, std::int32_t events, std::int32_t tags) override;
    bool import_db_progress(std::int32_t percent) override;
    // The counts come as workers, tags, events, whereas database_counts takes workers, events,
    // tags. All are std::int32_t, so a swapped pair compiles without a word.
    bool import_db_done(std::int32_t workers, std::int32_t tags, std::int32_t events,
                        std::optional<db::ImportUnfinished> unfinished) override;
    bool import_db_failed(db::ImportFailure failure) override;
    bool workers_import_summary(WorkersImportSummary summary) override;
    bool workers_import_format_error() override;
    bool workers_import_not_stored(std::string path, WorkersImportCounts done, db::StoreFailure failure) override;
    bool report_rows(std::vector<report::ReportRow> rows, std::optional<std::string> workers_text,
                     std::uint64_t table_number) override;
    bool report_not_written(std::string path, platform::FileFailure reason) override;
    bool separate_reports_not_written(report::SeparateReports outcome) override;
    bool report_without_logo(std::string logo) override;
    bool export_not_written(std::string path, platform::FileFailure reason) override;
    // Unlike the other overrides this one takes its data by reference, so a closure that outlives
    // the call needs its own copy of what it uses from `save`.
    bool alias_stored(const db::cmd::UpdateAlias& save, std::optional<db::StoreFailure> failure) override;
    bool change_not_stored(db::Change change, std::string subject, db::StoreFailure failure) override;
    bool recorder_not_stored(db::DeviceRow reported, db::StoreFailure failure) override;
    bool device_type_checked(std::int32_t model, std::uint64_t check_number) override;

private:
    // Its bool result tells whether the UI still takes closures.
    PostToUi post_;
    // Touched only by the posted closures, on the UI thread.
    std::shared_ptr<SnapshotRows> rows_ = std::make_shared<SnapshotRows>();
};

}  // namespace quorv
