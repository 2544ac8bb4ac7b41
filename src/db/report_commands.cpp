/*
 * Answers the report commands from the events and workers held in the worker state. The table
 * commands post rows to the UI, while the file commands write files and post only what was not
 * written or was left out. Where a command covers several workers, one worker's failure does not
 * stop the others; the single-file command instead returns a computation error as its own result.
 * The recorder type check scans the events directly and posts one model.
 */
#include "common/log.h"
#include "db/command_handlers.h"
#include "db/snapshot_push.h"
#include "report/combined_report.h"
#include "report/detailed_report.h"
#include "report/pdf_report.h"
#include "report/report_file.h"
#include "report/report_format.h"
#include "report/summary_report.h"
#include "report/worker_report.h"

#include <algorithm>
#include <string_view>

// The report commands: rows for the reports table, report files, and the recorder type of a range.
// Reports are computed from the events and workers of the last reload; they change nothing in the file.
namespace quorv::db {

namespace {

// The summary or the detailed writer by the report kind.
report::MaybeError write_report_file(const std::string& worker_name, std::vector<report::ReportRow> rows,
                                     const report::ReportRequest& request) {
    // Every kind other than 1 falls through to the summary, so a new kind needs its own branch
    // here.
    if (request.report_kind == 1) return report::write_detailed_report(worker_name, std::move(rows), request);
    return report::write_summary_report(worker_name, std::move(rows), request);
}

// Tells the user that the report file at `path` was not written, and why.
Status not_written(DbWorkerState& state, const std::string& path, platform::FileFailure reason) {
    return posted(state.ui->report_not_written(path, std::move(reason)));
}

// Tells the user of a written report that left out its unreadable logo.
Status written(DbWorkerState& state, const report::ReportRequest& request) {
    if (auto logo = report::logo_left_out(request)) return posted(state.ui->report_without_logo(*logo));
    return {};
}

// Whether the event belongs to one of the workers; no workers stand for every worker.
bool chosen(const Event& event, const std::vector<std::int64_t>& worker_ids) {
    if (worker_ids.empty()) return true;
    // An event without a worker matches no explicit choice. The test for a value has to come
    // first, since the id is dereferenced after it.
    return event.workerID && std::find(worker_ids.begin(), worker_ids.end(), *event.workerID) != worker_ids.end();
}

// Why one worker's report file was not written: the reason told, and the computation's error,
// which ends a command of that one file.
struct FileNotWritten {
    platform::FileFailure reason;
    std::optional<Error> computation;
};

// Computes and writes one worker's report file; nothing once it is written.
std::optional<FileNotWritten> write_worker_file(const cmd::GenerateReportFile& command, DbWorkerState& state) {
    // Built anew at each call, so a command for separate reports builds it once per file.
    const report::WorkerEvents events(*state.events);
    const report::ReportRequest& request = command.request;
    auto rows = report::generate_worker_report(events, state.workers, command.worker, request);
    std::optional<FileNotWritten> failed;
    if (!rows) {
        // The computation's error is passed on twice: its message as the reason for the user, and
        // the error itself for the caller to log or return. A failed write is logged here and
        // leaves `computation` empty, which is how callers tell the two apart.
        failed.emplace(platform::FileFailure{platform::FileFailureKind::Other, rows.error().message}, rows.error());
    } else if (auto error = write_report_file(command.worker.name, std::move(rows).value(), request)) {
        log::error("Błąd generowania pliku raportu dla " + command.worker.name + ": " + error->text);
        failed.emplace(std::move(error->failure), std::nullopt);
    }
    return failed;
}

}  // namespace

Status handle(const cmd::GenerateReportTable& command, DbWorkerState& state) {
    const report::WorkerEvents events(*state.events);
    auto rows = report::generate_worker_report(events, state.workers, command.worker, command.request);
    if (!rows) {
        log::error("Błąd GenerateReportTable: " + rows.error().message);
        // A failed computation is only logged: no rows are posted for the table, and the command
        // still ends as a success.
        return {};
    }
    return posted(state.ui->report_rows(std::move(rows).value(), command.worker.name, command.table));
}

Status handle(const cmd::GenerateReportTableMulti& command, DbWorkerState& state) {
    const report::WorkerEvents events(*state.events);
    const report::ReportRequest& request = command.request;
    std::vector<report::ReportRow> all;
    for (const report::ReportWorker& worker : command.workers) {
        auto rows = report::generate_worker_report(events, state.workers, worker, request);
        if (!rows) {
            log::error("Błąd GenerateReportTableMulti dla " + worker.name + ": " + rows.error().message);
            // The worker is left out and the rows of the others are still posted, in the order of
            // the command's workers.
            continue;
        }
        for (report::ReportRow& row : *rows) all.push_back(std::move(row));
    }
    // The rows may belong to several workers, so no single name goes with them. The post is made
    // even when no worker gave a row.
    return posted(state.ui->report_rows(std::move(all), std::nullopt, command.table));
}

Status handle(const cmd::GenerateReportFile& command, DbWorkerState& state) {
    auto failed = write_worker_file(command, state);
    if (!failed) return written(state, command.request);
    // The user is told before the status is settled, so a computation error that ends the command
    // has already reached the UI. A failed write ends as a success once it is told.
    if (auto told = not_written(state, command.request.path, failed->reason); !told) return told;
    if (failed->computation) return *failed->computation;
    return {};
}

Status handle(const cmd::GenerateSeparateReports& command, DbWorkerState& state) {
    report::SeparateReports outcome;
    for (const cmd::GenerateReportFile& file : command.files) {
        const std::string& path = file.request.path;
        auto failed = write_worker_file(file, state);
        if (!failed) {
            outcome.written.push_back(path);
            // A post that fails ends the command at once, and the remaining files are not
            // attempted.
            if (auto told = written(state, file.request); !told) return told;
            continue;
        }
        // Only computation errors are logged here, because write_worker_file has already logged a
        // failed write.
        if (failed->computation)
            log::error("Błąd generowania raportu dla " + file.worker.name + ": " + failed->computation->message);
        outcome.not_written.push_back({path, std::move(failed->reason)});
    }
    // Failures are gathered into one message: of three files with one failed, it lists two as
    // written and one as not.
    if (outcome.not_written.empty()) return {};
    return posted(state.ui->separate_reports_not_written(std::move(outcome)));
}

Status handle(const cmd::GenerateReportCombined& command, DbWorkerState& state) {
    const report::WorkerEvents events(*state.events);
    const report::ReportRequest& request = command.request;
    std::vector<report::WorkerRows> workers;
    for (const report::ReportWorker& worker : command.workers) {
        auto rows = report::generate_worker_report(events, state.workers, worker, request);
        if (!rows) {
            log::error("Błąd generowania raportu dla " + worker.name + ": " + rows.error().message);
            continue;
        }
        workers.emplace_back(worker.name, std::move(rows).value());
    }

    // Picks only the wording of the log line below; the writer gets the request itself.
    const bool summary_workbook = report::file_extension(request.path) == "xlsx" && request.report_kind != 1;
    if (auto error = report::write_combined_report(std::move(workers), request)) {
        log::error((summary_workbook ? "Błąd generowania zbiorczego xlsx: " : "Błąd generowania wspólnego raportu: ") +
                   error->text);
        return not_written(state, request.path, error->failure);
    }
    return written(state, request);
}

Status handle(const cmd::CheckDeviceTypes& command, DbWorkerState& state) {
    const std::string from = report::iso_date(command.start_date);
    const std::string to = report::iso_date(command.end_date);
    std::int32_t model = report::kSwipeModel;
    for (const Event& event : *state.events) {
        // A shorter text cannot hold a whole day, and the cut below takes the first ten
        // characters.
        if (event.dateTime.size() < 10) continue;
        const std::string_view day = std::string_view(event.dateTime).substr(0, 10);
        // Days are compared as text, which follows the calendar because ISO dates put the year
        // first and pad with zeros: the 09th sorts before the 10th. Both ends of the range are
        // included.
        if (day < from || day > to) continue;
        if (event.temp_device_model != report::kMarkerModel) continue;
        if (!chosen(event, command.worker_ids)) continue;
        // One matching event of the marker model decides the answer, so the scan stops; with none,
        // the swipe model set before the loop is posted.
        model = report::kMarkerModel;
        break;
    }
    return posted(state.ui->device_type_checked(model, command.check));
}

}  // namespace quorv::db
