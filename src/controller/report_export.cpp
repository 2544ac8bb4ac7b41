/*
 * Exports reports to files: it gathers the options, proposes a name, asks for the place in a save
 * dialog and sends the database worker a command to write. One worker gives one file; several give
 * either one combined file or a separate file each. The values and the workers are read before the
 * dialog opens, so a change made meanwhile does not reach the file, while the report kind is read
 * after it closes. A cancelled dialog sends nothing.
 */
#include "controller/report_export.h"

#include "common/log.h"
#include "common/send_or_log.h"
#include "contract/shared_globals.h"
#include "controller/report_request.h"
#include "platform/unicode_case.h"
#include "settings/file_pickers.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace quorv::controller {
namespace {

namespace fs = std::filesystem;

// What one export reads before its dialog: the request with its file options, and the date stamps.
struct ExportValues {
    report::ReportRequest request;
    std::string stamps;  // "_<start>_<end>"
};

// Adds to the common report request what only files need: the break options and the company
// header. The report kind and the path are not set here; the export functions fill them in after
// the dialog.
ExportValues export_values(const SharedGlobals& globals) {
    const auto& settings = globals.get<UiSettings>();
    ExportValues values;
    values.request = report_request(globals);
    values.request.count_break = settings.get_count_break();
    values.request.count_remote = settings.get_count_remote();
    values.request.break_time = settings.get_break_time();
    values.request.header = {settings.get_company_name().toStdString(), settings.get_company_addr().toStdString(),
                             settings.get_company_tin().toStdString(), settings.get_company_logo().toStdString()};
    // A range from 2024-03-01 to 2024-03-31 gives "_240301_240331", ready to follow a worker's
    // name or a fixed stem.
    values.stamps = std::string(1, '_').append(date_stamp(values.request.date_from)).append(1, '_').append(
        date_stamp(values.request.date_to));
    return values;
}

std::optional<fs::path> pick_report_file(const std::string& default_name) {
    return pick_save_file(default_name, dialog_filters("export_report"), "xlsx", "export_report");
}

// Works on a copy of the request, so one ExportValues can serve many workers, each with its own
// path.
db::cmd::GenerateReportFile report_file(const ExportValues& values, report::ReportWorker worker, const fs::path& path) {
    report::ReportRequest request = values.request;
    request.path = path.string();
    return {std::move(request), std::move(worker)};
}

void send_report_file(const db::DbSender& db, const ExportValues& values, report::ReportWorker worker,
                      const fs::path& path) {
    send_or_log("GenerateReportFile", db, db::DbCommand{report_file(values, std::move(worker), path)});
}

int report_kind(const SharedGlobals& globals) { return globals.get<UiReports>().get_report_kind_index(); }

// The worker chosen when the dialog opens gives the file its name, its hours and the name in it;
// `text` serves only while none is chosen.
void export_report(const SharedGlobals& globals, const db::DbSender& db, std::string text) {
    ExportValues values = export_values(globals);
    // Must stay before the dialog: the name proposed there and the worker sent afterwards have to
    // be the same person.
    report::ReportWorker worker = one_chosen_worker(globals.get<UiReports>(), std::move(text));
    const std::string default_name = file_name_worker_part(worker.name) + values.stamps;
    log::info("Generate report for worker: " + worker.name);
    const auto chosen = pick_report_file(default_name);
    if (!chosen) return;
    // Set only after the dialog has returned, so the kind in force at that moment counts, not the
    // one from when it opened.
    values.request.report_kind = report_kind(globals);
    send_report_file(db, values, std::move(worker), *chosen);
}

// Takes both arguments by value, so the request and the workers can be moved into the command
// without a further copy.
void export_combined(const SharedGlobals& globals, const db::DbSender& db, ExportValues values,
                     std::vector<report::ReportWorker> workers) {
    const auto chosen = pick_report_file("raport_zbiorczy" + values.stamps);
    if (!chosen) return;
    values.request.report_kind = report_kind(globals);
    values.request.path = chosen->string();
    send_or_log("GenerateReportCombined", db,
                db::DbCommand{db::cmd::GenerateReportCombined{std::move(values.request), std::move(workers)}});
}

// `stem` and `extension` as a file name of one export not given before in it (`taken`, lower-cased:
// names compare without case, as on Windows): a name given before gets "_2", "_3", ... before the
// extension.
std::string unused_file_name(const std::string& stem, const std::string& extension, std::set<std::string>& taken) {
    std::string name = stem + "." + extension;
    // Tries names until one is free: a stem "A_240301_240331" asked for three times gives that
    // name, then "A_240301_240331_2", then "A_240301_240331_3". The lower-cased form is used for
    // the lookup and for the insert alike, so "a" and "A" count as the same name, while the
    // returned name keeps its letter case.
    for (int number = 2; taken.count(platform::to_lower(name)); ++number)
        name = stem + "_" + std::to_string(number) + "." + extension;
    taken.insert(platform::to_lower(name));
    return name;
}

// One file per worker in the chosen file's folder, with its extension (else xlsx), all in one
// command, so the files not written are told together.
void export_each(const SharedGlobals& globals, const db::DbSender& db, ExportValues values,
                 const std::vector<report::ReportWorker>& workers) {
    // Only the folder and the extension of the chosen path are used; the file name typed in the
    // dialog is dropped, as each worker's file gets its own.
    const auto chosen = pick_report_file("raport" + values.stamps);
    if (!chosen) return;
    values.request.report_kind = report_kind(globals);
    const fs::path folder = chosen->parent_path();
    // extension() begins with the dot, which substr(1) drops because unused_file_name adds one
    // itself: "raport.xlsx" gives "xlsx". The has_extension test ensures there is a character to
    // drop.
    const std::string extension = chosen->has_extension() ? chosen->extension().string().substr(1) : "xlsx";
    std::set<std::string> taken;
    db::cmd::GenerateSeparateReports files;
    for (const report::ReportWorker& worker : workers) {
        // Two workers may come out with the same name part, for instance when they differ only in
        // spaces, so each name goes through the set of those already given.
        const std::string file = unused_file_name(file_name_worker_part(worker.name) + values.stamps, extension, taken);
        files.files.push_back(report_file(values, worker, folder / file));
    }
    // With no worker chosen there is no file to write, so no command is sent.
    if (!files.files.empty()) send_or_log("GenerateReportFile", db, db::DbCommand{std::move(files)});
}

}  // namespace

std::string date_stamp(std::chrono::year_month_day date) {
    char text[16];
    // The remainder keeps the sign of the year in C++, so 100 is added and the remainder taken
    // again to stay within 0 to 99: 2024 gives 24, and -1 gives 99.
    const int year = (static_cast<int>(date.year()) % 100 + 100) % 100;
    std::snprintf(text, sizeof text, "%02d%02u%02u", year, static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

std::string file_name_worker_part(std::string_view display_name) {
    // Filtering byte by byte does not break UTF-8 text: the characters left out are all ASCII, and
    // no byte of a longer sequence has such a value. "Dział A/B" becomes "DziałAB".
    constexpr std::string_view left_out = " \\/:*?\"<>|";
    std::string part;
    for (char c : display_name)
        if (left_out.find(c) == std::string_view::npos) part.push_back(c);
    return part;
}

void register_report_export_handlers(const SharedGlobals& globals, db::DbSender db) {
    auto& reports = globals.get<UiReports>();
    // The handlers keep this address, not a copy, so the globals must outlive them.
    const SharedGlobals* g = &globals;
    reports.on_export_report([g, db](const QString& worker, const QString&) { export_report(*g, db, worker.toStdString()); });
    reports.on_export_report_multi([g, db](const QList<int>& selection, const QString&, bool combined) {
        // Uses the selection passed with the call, not the one stored in UiReports.
        std::vector<report::ReportWorker> workers = chosen_workers(g->get<UiReports>(), selection);
        ExportValues values = export_values(*g);
        if (combined)
            export_combined(*g, db, std::move(values), std::move(workers));
        else
            export_each(*g, db, std::move(values), workers);
    });
}

}  // namespace quorv::controller
