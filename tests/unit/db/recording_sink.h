#pragma once

#include "db/db_ui_sink.h"

#include <chrono>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace quorv::db {
// A recorder row in a failure message: "mac|alias|model|connection".
inline void PrintTo(const DeviceRow& row, std::ostream* out) {
    *out << row.mac << '|' << row.alias << '|' << row.model_number << '|' << row.connection;
}
}  // namespace quorv::db

namespace quorv::test {

// Records what the database worker posts, in order, as short texts ("snapshot", "tag_selected:A1"),
// and keeps the last snapshot and recorder rows. A kind listed in `failing` is refused, as when the
// UI's event loop has ended.
class RecordingSink : public db::DbUiSink {
public:
    std::set<std::string> failing;
    // Runs after every accepted post with its kind, on the worker's thread (to change the file mid-run).
    std::function<void(const std::string& kind)> on_post;
    // When set, the sink holds the last `lists_held` event lists it was posted and the last snapshot
    // only, as the window lets older lists go, and checks at every snapshot that each list it holds
    // still has the events it was posted with.
    std::optional<std::size_t> lists_held;
    bool held_lists_unchanged() const {
        std::lock_guard lock(mutex_);
        return held_lists_unchanged_;
    }

    std::vector<std::string> posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }
    // The figures of the import's progress, in the order posted; they are not among posts(), but each
    // runs on_post with "import_db_progress".
    std::vector<std::int32_t> import_percents() const {
        std::lock_guard lock(mutex_);
        return import_percents_;
    }
    std::vector<db::DbSnapshot> snapshots() const {
        std::lock_guard lock(mutex_);
        return snapshots_;
    }
    db::DbSnapshot last_snapshot() const {
        std::lock_guard lock(mutex_);
        if (snapshots_.empty()) return db::DbSnapshot{{}, {}, {}, std::make_shared<const std::vector<Event>>()};
        return snapshots_.back();
    }
    std::vector<db::DeviceRow> last_devices() const {
        std::lock_guard lock(mutex_);
        return devices_.empty() ? std::vector<db::DeviceRow>{} : devices_.back();
    }
    std::vector<db::DbWorkersAndTags> workers_and_tags_posted() const {
        std::lock_guard lock(mutex_);
        return workers_and_tags_;
    }
    // When the first post starting with `prefix` came, if one did.
    std::optional<std::chrono::steady_clock::time_point> posted_at(const std::string& prefix) const {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < posts_.size(); ++i)
            if (posts_[i].starts_with(prefix)) return post_times_[i];
        return std::nullopt;
    }
    // The posts other than the lists and recorder rows.
    std::vector<std::string> answers() const {
        std::vector<std::string> out;
        for (const auto& post : posts())
            if (post != "snapshot" && post != "workers_and_tags" && post != "devices") out.push_back(post);
        return out;
    }

    bool snapshot(db::DbSnapshot snapshot) override {
        {
            std::lock_guard lock(mutex_);
            if (lists_held) hold(snapshot.events);
            snapshots_.push_back(std::move(snapshot));
        }
        return locked_record("snapshot");
    }
    bool workers_and_tags(db::DbWorkersAndTags lists) override {
        {
            std::lock_guard lock(mutex_);
            workers_and_tags_.push_back(std::move(lists));
        }
        return locked_record("workers_and_tags");
    }
    bool devices(std::vector<db::DeviceRow> rows) override {
        {
            std::lock_guard lock(mutex_);
            devices_.push_back(std::move(rows));
        }
        return locked_record("devices");
    }
    // An unfinished rebuild of `cards` as "database_repair_unfinished:<the copy's folder, or the error>".
    bool database_unreadable(db::UnreadableDatabase failure) override {
        {
            std::lock_guard lock(mutex_);
            unreadable_texts_.push_back(db::unreadable_database_text(failure));
        }
        if (const auto& rebuild = failure.unfinished_rebuild)
            return locked_record("database_repair_unfinished",
                                 rebuild->copy_folder ? rebuild->copy_folder->string() : rebuild->error.message);
        return locked_record(failure.held ? "database_held" : "database_unreadable", failure.error);
    }
    // The texts of the error boxes the start's failures show, in order.
    std::vector<std::string> unreadable_texts() const {
        std::lock_guard lock(mutex_);
        return unreadable_texts_;
    }
    // "id:name", and "#number" after it for a numbered add.
    bool worker_added(std::int64_t id, std::string name, std::int32_t add_number) override {
        return locked_record("worker_added", std::to_string(id) + ":" + name +
                                                 (add_number ? "#" + std::to_string(add_number) : std::string()));
    }
    bool worker_selection_cleared(RowChoices choices) override {
        return locked_record("worker_selection_cleared", {}, choices);
    }
    bool worker_edited(db::ListedWorker worker, RowChoices choices) override {
        const db::WorkerTexts& w = worker.texts;
        return locked_record("worker_edited",
                             std::to_string(worker.id) + ":" + w.first_name + "|" + w.last_name + "|" + w.position +
                                 "|" + w.department,
                             choices);
    }
    bool worker_edit_answered(std::int32_t edit_number) override {
        return locked_record("worker_edit_answered", std::to_string(edit_number));
    }
    bool tag_selected(std::string token, RowChoices choices) override {
        return locked_record("tag_selected", token, choices);
    }
    bool tag_selection_cleared(RowChoices choices) override {
        return locked_record("tag_selection_cleared", {}, choices);
    }
    bool tag_has_events(std::string token) override { return locked_record("tag_has_events", token); }
    bool tag_delete_blocked(std::string token) override { return locked_record("tag_delete_blocked", token); }
    bool add_event_tags(std::int64_t worker_id, std::vector<std::string> tokens) override {
        std::string joined;
        for (const auto& token : tokens) joined += (joined.empty() ? "" : ",") + token;
        return locked_record("add_event_tags", std::to_string(worker_id) + "=" + joined);
    }
    bool worker_events_counted(std::int64_t worker_id, std::int32_t count) override {
        return locked_record("worker_events_counted", std::to_string(worker_id) + "=" + std::to_string(count));
    }
    bool device_events_counted(std::string mac, std::int32_t count) override {
        return locked_record("device_events_counted", mac + "=" + std::to_string(count));
    }
    bool events_registered(std::int32_t count) override {
        return locked_record("events_registered", std::to_string(count));
    }
    // "events_not_stored:<recorder>|<stored>/<received>|<busy or the message>".
    bool events_not_stored(std::string recorder, std::int32_t stored, std::int32_t received,
                           db::StoreFailure failure) override {
        return locked_record("events_not_stored", recorder + "|" + std::to_string(stored) + "/" +
                                                      std::to_string(received) + "|" + failure_text(failure));
    }
    bool event_shown(std::int64_t id, RowChoices choices) override {
        return locked_record("event_shown", std::to_string(id), choices);
    }
    // "event_brought_back:<id>|<removed id>".
    bool event_brought_back(std::int64_t id, std::int64_t removed_id, RowChoices choices) override {
        return locked_record("event_brought_back", std::to_string(id) + "|" + std::to_string(removed_id), choices);
    }
    bool database_counts(std::int32_t workers, std::int32_t events, std::int32_t tags) override {
        return locked_record("database_counts",
                             std::to_string(workers) + "," + std::to_string(events) + "," + std::to_string(tags));
    }
    bool import_db_progress(std::int32_t percent) override {
        {
            std::lock_guard lock(mutex_);
            import_percents_.push_back(percent);
        }
        if (on_post) on_post("import_db_progress");
        return true;
    }
    // "import_db_done:<workers>,<tags>,<events>", and "|unfinished:<the failure>" where the import
    // could not finish the file.
    bool import_db_done(std::int32_t workers, std::int32_t tags, std::int32_t events,
                        std::optional<db::ImportUnfinished> unfinished) override {
        return locked_record("import_db_done", std::to_string(workers) + "," + std::to_string(tags) + "," +
                                                   std::to_string(events) +
                                                   (unfinished ? "|unfinished:" + failure_text(unfinished->reason) : ""));
    }
    // "import_db_failed:<busy or the message>", before it the step that failed unless it was one
    // told by its text alone ("chosen file not opened|", "no safety copy|", "no backup|",
    // "devices not read|", "devices not kept|", "chosen file not ours|", "chosen file damaged|",
    // "chosen file held|", "private copy not written|", "copy for the devices not written|",
    // "copy for the rebuild not written|", "rebuild not finished|", "no room|", "chosen file is live|");
    // the failures whole in import_failures().
    bool import_db_failed(db::ImportFailure failure) override {
        static const char* const steps[] = {"",
                                            "chosen file not opened|",
                                            "no safety copy|",
                                            "no backup|",
                                            "devices not read|",
                                            "devices not kept|",
                                            "chosen file not ours|",
                                            "chosen file damaged|",
                                            "chosen file held|",
                                            "private copy not written|",
                                            "copy for the devices not written|",
                                            "copy for the rebuild not written|",
                                            "rebuild not finished|",
                                            "no room|",
                                            "chosen file is live|"};
        static_assert(std::size(steps) == static_cast<std::size_t>(db::ImportFailure::Step::chosen_is_live) + 1);
        const char* step = steps[static_cast<int>(failure.failed)];
        {
            std::lock_guard lock(mutex_);
            import_failures_.push_back(failure);
        }
        return locked_record("import_db_failed", step + failure_text(failure.reason));
    }
    std::vector<db::ImportFailure> import_failures() const {
        std::lock_guard lock(mutex_);
        return import_failures_;
    }
    bool workers_import_summary(WorkersImportSummary s) override {
        std::string counts;
        for (std::int32_t n : {s.workers_added, s.tags_added, s.workers_read, s.workers_skipped, s.tags_read,
                               s.tags_skipped}) {
            if (!counts.empty()) counts += ',';
            counts += std::to_string(n);
        }
        return locked_record("workers_import_summary", s.text + "|" + counts);
    }
    bool workers_import_format_error() override { return locked_record("workers_import_format_error"); }
    bool report_rows(std::vector<report::ReportRow> rows, std::optional<std::string> workers_text,
                     std::uint64_t) override {
        {
            std::lock_guard lock(mutex_);
            report_rows_.push_back(std::move(rows));
        }
        return locked_record("report_rows", workers_text ? *workers_text : "-");
    }
    bool report_not_written(std::string path, platform::FileFailure reason) override {
        return locked_record("report_not_written", path + "|" + failure_text(reason));
    }
    // "separate_reports_not_written:" and each file not written as "path|reason", then "written:"
    // and the paths written, joined by ";".
    bool separate_reports_not_written(report::SeparateReports outcome) override {
        std::string text;
        for (const auto& file : outcome.not_written) text += file.path + "|" + failure_text(file.reason) + ";";
        text += "written:";
        for (const auto& path : outcome.written) text += path + ";";
        return locked_record("separate_reports_not_written", text);
    }
    bool report_without_logo(std::string logo) override { return locked_record("report_without_logo", logo); }
    bool export_not_written(std::string path, platform::FileFailure reason) override {
        return locked_record("export_not_written", path + "|" + failure_text(reason));
    }
    // "<kind>:<system text>", the kind as in FileFailureKind.
    static std::string failure_text(const platform::FileFailure& failure) {
        static const char* const kinds[] = {"Other", "FolderNotWritable", "DiskFull", "NameTooLong", "CannotReplace",
                                            "ProtectedTarget"};
        return std::string(kinds[static_cast<int>(failure.kind)]) + ":" + failure.system_text;
    }
    // "change_not_stored:<kind>|<subject>|<failure_text>", the kind as in db::Change.
    bool change_not_stored(db::Change change, std::string subject, db::StoreFailure failure) override {
        static const char* const kinds[] = {"AddWorker",   "EditWorker",   "DeleteWorker",   "AddTag",
                                            "AssignTag",   "UnassignTag",  "DeleteTag",      "AddEvent",
                                            "EditEvent",   "DeleteEvent",  "RestoreEvent",   "AddRecorder",
                                            "DeleteRecorder", "RecorderAlias"};
        return locked_record("change_not_stored",
                             std::string(kinds[static_cast<int>(change)]) + "|" + subject + "|" + failure_text(failure));
    }
    // "recorder_not_stored:<mac>|<model>/<connection>|<failure_text>".
    bool recorder_not_stored(db::DeviceRow reported, db::StoreFailure failure) override {
        return locked_record("recorder_not_stored", reported.mac + "|" + std::to_string(reported.model_number) + "/" +
                                                        std::to_string(reported.connection) + "|" +
                                                        failure_text(failure));
    }
    // "workers_import_not_stored:<path>|<workers added>,<tags added>|<failure_text>".
    bool workers_import_not_stored(std::string path, WorkersImportCounts done, db::StoreFailure failure) override {
        return locked_record("workers_import_not_stored", path + "|" + std::to_string(done.workers_added) + "," +
                                                              std::to_string(done.tags_added) + "|" +
                                                              failure_text(failure));
    }
    // "busy", "refusal:<kind>" (the kind as in db::Refusal) or the database's message.
    static std::string failure_text(const db::StoreFailure& failure) {
        static const char* const refusals[] = {"None",
                                               "EmptyLastName",
                                               "WorkerNotFound",
                                               "WorkerChanged",
                                               "WorkerChangedNotDeleted",
                                               "WorkerTagsChangedNotDeleted",
                                               "TagChanged",
                                               "DataReplaced",
                                               "TagExists",
                                               "EventIndexesMissing"};
        if (failure.busy) return "busy";
        if (failure.refusal != db::Refusal::None)
            return std::string("refusal:") + refusals[static_cast<int>(failure.refusal)];
        return failure.message;
    }
    bool alias_stored(const db::cmd::UpdateAlias& save, std::optional<db::StoreFailure> failure) override {
        return locked_record("alias_stored", "#" + std::to_string(save.save) + " " + save.mac +
                                                 (save.in_recorder ? " in recorder " : " ") +
                                                 (failure ? failure_text(*failure) : "stored"));
    }
    // "device_type_checked:<model>#<check number>".
    bool device_type_checked(std::int32_t model, std::uint64_t check_number) override {
        return locked_record("device_type_checked", std::to_string(model) + "#" + std::to_string(check_number));
    }
    // The row choices each answer that selects or clears a row handed back, in order.
    std::vector<RowChoices> choices_handed_back() const {
        std::lock_guard lock(mutex_);
        return choices_;
    }
    // The rows of every report_rows post, in order.
    std::vector<std::vector<report::ReportRow>> report_rows_posted() const {
        std::lock_guard lock(mutex_);
        return report_rows_;
    }

private:
    void hold(const db::SharedEvents& events) {
        for (const auto& [list, as_posted] : held_)
            if (*list != as_posted) held_lists_unchanged_ = false;
        snapshots_.clear();
        if (held_.empty() || held_.back().first != events) held_.emplace_back(events, *events);
        while (held_.size() > *lists_held) held_.erase(held_.begin());
    }

    bool locked_record(const std::string& kind, const std::string& value = {},
                       std::optional<RowChoices> choices = std::nullopt) {
        {
            std::lock_guard lock(mutex_);
            if (failing.count(kind)) return false;
            posts_.push_back(value.empty() ? kind : kind + ":" + value);
            post_times_.push_back(std::chrono::steady_clock::now());
            if (choices) choices_.push_back(*choices);
        }
        if (on_post) on_post(kind);
        return true;
    }

    mutable std::mutex mutex_;
    std::vector<std::string> posts_;
    std::vector<std::string> unreadable_texts_;
    std::vector<db::ImportFailure> import_failures_;
    std::vector<std::int32_t> import_percents_;
    std::vector<std::chrono::steady_clock::time_point> post_times_;
    std::vector<db::DbSnapshot> snapshots_;
    std::vector<std::pair<db::SharedEvents, std::vector<Event>>> held_;  // each list held and its events as posted
    bool held_lists_unchanged_ = true;
    std::vector<db::DbWorkersAndTags> workers_and_tags_;
    std::vector<std::vector<db::DeviceRow>> devices_;
    std::vector<std::vector<report::ReportRow>> report_rows_;
    std::vector<RowChoices> choices_;
};

}  // namespace quorv::test
