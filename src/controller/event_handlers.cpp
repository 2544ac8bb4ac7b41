/*
 * Connects the events page to its data: some callbacks only send a database command, the others
 * change the UI globals directly. The lambdas copy the sender, the clock and weak pointers, so
 * none of them needs the HandlerContext to outlive registration. The date presets share one path
 * that turns today's date into a range and writes it to the events and the reports globals alike.
 */
#include "controller/event_handlers.h"

#include "common/send_or_log.h"
#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/shared_globals.h"
#include "controller/event_rows.h"
#include "controller/handler_context.h"
#include "controller/shorten_label.h"
#include "settings/start_dates.h"
#include "ui_update/filtered_events.h"
#include "ui_update/shown_rows.h"

#include <QPointer>

#include <utility>

namespace quorv::controller {
namespace {

void send_generate_event_table(const db::DbSender& db) {
    send_or_log("GenerateEventTable", db, db::DbCommand{db::cmd::GenerateEventTable{}});
}

// Both globals get the same pair, first as the start and second as the end, so a preset chosen for
// the events also moves the dates of the reports.
void apply_range(UiEvents& events, UiReports& reports, const std::pair<Date, Date>& range) {
    events.set_start_date(range.first);
    events.set_end_date(range.second);
    reports.set_start_date(range.first);
    reports.set_end_date(range.second);
}

}  // namespace

void register_event_handlers(const HandlerContext& context) {
    if (!context.window) return;
    const platform::Clock now = context.now;
    AppWindow& window = *context.window;
    const db::DbSender& db = context.db;
    // Handlers reach the globals through weak handles and do nothing once they are gone.
    const QPointer<UiEvents> events(&window.global<UiEvents>());
    const QPointer<UiReports> reports(&window.global<UiReports>());
    const QPointer<AppWindow> weak_window = context.window;

    events->on_reload_events([db] { send_generate_event_table(db); });

    window.on_page_changed([db, weak_window](Page page) {
        if (page == Page::Events) send_generate_event_table(db);
        if (page == Page::Reports && weak_window) weak_window->global<UiReports>().invoke_check_device_types();
    });

    events->on_sort_events([events](int column, bool ascending) {
        if (!events) return;
        // The order is recorded before the cast is tried, so a sort asked for while the source is
        // no FilteredEvents is still kept, and the rows stay as they are.
        events->events_order().add({column, ascending});
        // The shown rows are always made from the filtered events (none before the first snapshot).
        if (const auto* shown = dynamic_cast<const FilteredEvents*>(events->get_events().source()))
            show_events(*events, shown->sorted({column, ascending}));
    });

    events->on_shorten_label(
        [](const QString& text) { return to_qstring(shorten_label(text.toStdString())); });

    // Makes a handler from a function that maps today's date to a range. The clock is read when
    // the handler runs, not at registration, so a program left open into a new month gives the new
    // month's range.
    const auto preset = [events, reports, now](auto range_of_today) {
        return [events, reports, now, range_of_today] {
            if (!events || !reports) return;
            apply_range(*events, *reports, range_of_today(platform::local_date_time(now()).date));
        };
    };
    events->on_range_current_month(preset(current_month_range));
    events->on_range_previous_month(preset(previous_month_range));
    // This range does not depend on today, so the lambda drops the date only to fit the shape
    // preset expects.
    events->on_range_all(preset([](std::chrono::year_month_day) { return all_dates_range(); }));

    events->on_events_table_resized([events](float window_width) {
        if (!events) return;
        const EventColumnWidths widths = event_column_widths(window_width);
        events->set_events_col_width_b(widths.worker);
        events->set_events_col_width_a(widths.source);
    });
}

}  // namespace quorv::controller
