/*
 * Serves the reports view: it turns worker choices, date presets and sort clicks into changes of
 * the shown state and into commands for the database worker. Requests for a table or a recorder
 * type check carry a number taken from the globals, by which late answers can be told from current
 * ones. Confirming a choice drives the rest: it shows the choice, then has the events, the table
 * and the saved filters follow. Handlers keep a pointer to the globals, which must outlive them.
 */
#include "controller/report_handlers.h"

#include "common/send_or_log.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "controller/event_rows.h"
#include "controller/handler_context.h"
#include "controller/report_export.h"
#include "controller/report_filters.h"
#include "controller/report_request.h"
#include "controller/report_rows.h"
#include "controller/shorten_label.h"
#include "platform/local_time.h"
#include "settings/start_dates.h"
#include "ui_update/shown_rows.h"
#include "ui_update/worker_choice.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorv::controller {
namespace {

// Every call asks for a new table, the empty one included: the answers to those asked for before
// are not shown.
void generate_report_table(const SharedGlobals& globals, const db::DbSender& db) {
    auto& reports = globals.get<UiReports>();
    // The number is taken before the branches below, so a call that sends no command also makes
    // the earlier requests outdated.
    const std::uint64_t table = reports.ask_report_table();
    const report::ReportRequest request = report_request(globals);
    const int count = reports.get_selected_workers_count();
    if (count > 1) {
        std::vector<report::ReportWorker> workers = chosen_workers(reports, reports.get_selected_workers());
        if (workers.empty()) return;
        send_or_log("GenerateReportTableMulti", db,
                    db::DbCommand{db::cmd::GenerateReportTableMulti{request, std::move(workers), table}});
    } else if (count == 1 && !reports.get_report_workers_text().isEmpty()) {
        // The text gives the name, with the id -1, only if no worker is flagged in the selection;
        // otherwise the flagged worker's own id and name are used.
        report::ReportWorker worker = one_chosen_worker(reports, reports.get_report_workers_text().toStdString());
        send_or_log("GenerateReportTable", db,
                    db::DbCommand{db::cmd::GenerateReportTable{request, std::move(worker), table}});
    } else {
        // Nobody chosen: the shown rows are emptied at once, without asking the database.
        show_report_rows(reports, {});
    }
}

// Asks for the recorder type of the chosen workers' events. The workers go by id, which a name
// order on its way does not change. Every call asks anew, for nobody too: the answers to the
// checks asked for before are not shown.
void send_check_device_types(const SharedGlobals& globals, const db::DbSender& db,
                             const std::vector<report::ReportWorker>& workers) {
    // Taken before the empty test, so clearing the choice also outdates a check still on its way.
    const std::uint64_t check = globals.get<UiEvents>().ask_device_type_check();
    if (workers.empty()) return;
    const auto& reports = globals.get<UiReports>();
    send_or_log("CheckDeviceTypes", db,
                db::DbCommand{db::cmd::CheckDeviceTypes{calendar_date(reports.get_start_date()),
                                                        calendar_date(reports.get_end_date()), ids_of(workers), check}});
}

// The order matters: the choice must be shown before the events, the table and the filters are
// asked for, since the table and the saved filters are built from the selection held in UiReports.
// The type check at the end uses the workers picked out at the start.
void confirm_worker_selection(const SharedGlobals& globals, const db::DbSender& db, const QList<int>& selection) {
    auto& reports = globals.get<UiReports>();
    const std::vector<report::ReportWorker> workers = chosen_workers(reports, selection);
    show_worker_choice(globals, selection);
    // With the text empty, generate_report_table cannot take its branch for one worker.
    if (workers.empty()) reports.set_report_workers_text({});
    globals.get<UiEvents>().invoke_reload_events();
    reports.invoke_generate_report_table();
    reports.invoke_save_filters();
    send_check_device_types(globals, db, workers);
}

// The reports and the events views hold separate copies of the range, so both are set together to
// stay equal. Setting the range does not itself ask for new rows.
void set_range(const SharedGlobals& globals, const std::pair<Date, Date>& range) {
    auto& reports = globals.get<UiReports>();
    reports.set_start_date(range.first);
    reports.set_end_date(range.second);
    auto& events = globals.get<UiEvents>();
    events.set_start_date(range.first);
    events.set_end_date(range.second);
}

}  // namespace

// Also usable without a window: everything it needs comes in as arguments, and today can be any
// function that gives a date.
void register_report_table_handlers(const SharedGlobals& globals, db::DbSender db, TodayFunction today) {
    auto& reports = globals.get<UiReports>();
    const SharedGlobals* g = &globals;

    reports.on_generate_report_table([g, db] { generate_report_table(*g, db); });
    reports.on_check_device_types([g, db] {
        const auto& r = g->get<UiReports>();
        // Checks the selection stored in UiReports, unlike a confirmation, which passes on the
        // workers of its own argument.
        send_check_device_types(*g, db, chosen_workers(r, r.get_selected_workers()));
    });
    reports.on_confirm_worker_selection([g, db](const QList<int>& selection) { confirm_worker_selection(*g, db, selection); });
    reports.on_sort_report_rows([g](int column, bool ascending) {
        auto& r = g->get<UiReports>();
        // Sorts a copy of the rows on screen and shows it again, with no new database request. The
        // column and direction are added to the kept order before the rows are shown.
        std::vector<UiReportRow> rows = r.get_report_rows().rows();
        sort_rows(rows, column, ascending);
        r.report_rows_order().add({column, ascending});
        show_report_rows(r, std::move(rows));
    });
    reports.on_shorten_label([](const QString& text) { return to_qstring(shorten_label(text.toStdString())); });
    // today is called at each click, not once at registration, so a program left running past
    // midnight on 31 March takes April as the current month from then on.
    reports.on_range_previous_month([g, today] { set_range(*g, previous_month_range(today())); });
    reports.on_range_current_month([g, today] { set_range(*g, current_month_range(today())); });
    reports.on_range_all([g] { set_range(*g, all_dates_range()); });
    reports.on_reports_table_resized([g](float width) {
        g->get<UiReports>().set_reports_col_width(reports_name_column_width(width));
    });
}

void register_report_handlers(const HandlerContext& context) {
    if (!context.window) return;
    // The globals belong to the window, so without one there is nothing to install the handlers
    // on.
    const SharedGlobals& globals = context.window->globals();
    // Keeps its own copy of the clock and converts to local time before taking the date, so near
    // midnight the presets follow the local day and not the UTC one.
    const TodayFunction today = [now = context.now] { return platform::local_date_time(now()).date; };
    register_report_table_handlers(globals, context.db, today);
    register_report_export_handlers(globals, context.db);
    register_report_filter_handlers(globals);
}

}  // namespace quorv::controller
