/*
 * Writes the shared filters into the stored settings and puts the saved worker choice back on
 * screen. Both handlers load the settings afresh and match workers by id, not by place in the
 * list. Restoring relies on the worker ids already being in UiReports, and it ends by asking for
 * new events and a new report table.
 */
#include "controller/report_filters.h"

#include "settings/settings_store.h"
#include "common/log.h"
#include "contract/shared_globals.h"
#include "ui_update/worker_choice.h"

#include <string>

namespace quorv::controller {
namespace {

void save_filters(const SharedGlobals& globals) {
    const auto& reports = globals.get<UiReports>();
    const Date start = reports.get_start_date();
    const Date end = reports.get_end_date();
    // The stored settings are loaded first because the whole record is written back: fields not
    // set below keep their saved values.
    Settings settings = load_settings();
    settings.report_device_type = reports.get_device_type_filter();
    settings.report_start_year = start.year;
    settings.report_start_month = start.month;
    settings.report_start_day = start.day;
    settings.report_end_year = end.year;
    settings.report_end_month = end.month;
    settings.report_end_day = end.day;
    // Until the saved choice is back, the choice shown is the snapshot's empty one, not the user's.
    if (reports.get_saved_selection_applied())
        settings.report_selected_worker_ids = chosen_worker_ids(reports.get_selected_workers(), reports.get_report_worker_ids());
    if (const auto error = save_settings(settings)) log::error("Błąd zapisu filtrów Zdarzenia/Raporty: " + *error);
}

// Leaves the view as it is when no choice was saved.
void restore_report_selection(const SharedGlobals& globals) {
    const Settings settings = load_settings();
    const auto& saved = settings.report_selected_worker_ids;
    if (saved.empty()) return;
    auto& reports = globals.get<UiReports>();
    const QList<int> flags = flags_choosing(saved, reports.get_report_worker_ids());
    // A flag of 1 marks a chosen worker. If none of the saved workers is in the present list,
    // nothing is shown or reloaded, so the current choice is not replaced by an empty one.
    if (!flags.contains(1)) return;
    show_worker_choice(globals, flags);
    // These come after the choice is shown, because building the report table reads the selected
    // workers back from the globals.
    globals.get<UiEvents>().invoke_reload_events();
    reports.invoke_generate_report_table();
}

}  // namespace

void register_report_filter_handlers(const SharedGlobals& globals) {
    auto& reports = globals.get<UiReports>();
    const SharedGlobals* g = &globals;
    reports.on_save_filters([g] { save_filters(*g); });
    reports.on_restore_report_selection([g] { restore_report_selection(*g); });
}

}  // namespace quorv::controller
