#pragma once

// A database sink for driving the workers QML: it applies the workers of each snapshot to
// UiWorkers on the UI thread.
#include "contract/shared_globals.h"
#include "controller/worker_rows.h"
#include "db/db_ui_sink.h"
#include "db/display_name.h"

#include <QCoreApplication>
#include <QObject>

#include <string>
#include <vector>

namespace quorv::test {

class WorkersSnapshotSink : public db::DbUiSink {
public:
    explicit WorkersSnapshotSink(UiWorkers& workers) : workers_(&workers) {}

    bool snapshot(db::DbSnapshot snapshot) override {
        std::vector<UiWorkerRow> rows;
        for (const auto& w : snapshot.workers) {
            UiWorkerRow row{w.department, w.firstName, db::display_name(w.firstName, w.lastName, 0), w.lastName,
                            w.position, {}, static_cast<int>(std::max<std::size_t>(1, w.temp_tags.size()))};
            for (const auto& tag : w.temp_tags) row.tags += (row.tags.empty() ? "" : "\n") + tag;
            rows.push_back(std::move(row));
        }
        UiWorkers* workers = workers_;
        QMetaObject::invokeMethod(
            qApp,
            [workers, rows = std::move(rows)] {
                workers->set_all_workers(rows);
                workers->set_visible_workers(
                    controller::filter_worker_rows(rows, workers->get_workers_filter().toStdString()));
            },
            Qt::QueuedConnection);
        return true;
    }
    bool devices(std::vector<db::DeviceRow>) override { return true; }
    bool worker_added(std::string) override { return true; }
    bool worker_selection_cleared() override {
        UiWorkers* workers = workers_;
        QMetaObject::invokeMethod(qApp, [workers] { workers->set_selected_worker_index(-1); }, Qt::QueuedConnection);
        return true;
    }
    bool tag_selected(std::string) override { return true; }
    bool tag_selection_cleared() override { return true; }
    bool tag_has_events() override { return true; }
    bool tag_delete_blocked(std::string) override { return true; }
    bool add_event_tags(std::vector<std::string>) override { return true; }
    bool events_registered(std::int32_t) override { return true; }
    bool events_not_stored() override { return true; }
    bool database_counts(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    bool first_worker_name(std::string) override { return true; }
    bool import_db_done(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    bool import_db_failed(std::string) override { return true; }
    bool workers_import_summary(WorkersImportSummary) override { return true; }
    bool workers_import_format_error() override { return true; }

private:
    UiWorkers* workers_;
};

}  // namespace quorv::test
