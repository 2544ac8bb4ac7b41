/*
 * Lets the reports view share the filter held by UiEvents: init passes that object's change
 * signals on as UiReports' own, so bindings to the aliases update whichever side was written. The
 * workers text is stored here instead, and tracks the first worker name until
 * set_report_workers_text is called.
 */
#include "contract/reports_global.h"

#include "contract/shared_globals.h"

namespace quorv {

UiEvents& UiReports::events() const { return globals_.get<UiEvents>(); }

void UiReports::init() {
    UiEvents& shared = events();
    connect(&shared, &UiEvents::start_date_changed, this, &UiReports::start_date_changed);
    connect(&shared, &UiEvents::end_date_changed, this, &UiReports::end_date_changed);
    connect(&shared, &UiEvents::device_type_filter_changed, this, &UiReports::device_type_filter_changed);
    connect(&shared, &UiEvents::selected_workers_changed, this, &UiReports::selected_workers_changed);
    connect(&shared, &UiEvents::selected_workers_count_changed, this, &UiReports::selected_workers_count_changed);
    connect(&shared, &UiEvents::selected_workers_text_changed, this, &UiReports::selected_workers_text_changed);
    connect(&shared, &UiEvents::worker_names_changed, this, &UiReports::worker_names_changed);
    connect(&shared, &UiEvents::worker_names_changed, this, &UiReports::follow_first_worker_name);
    // The connection reports later changes only; this call takes up names already present.
    follow_first_worker_name();
}

void UiReports::follow_first_worker_name() {
    if (report_workers_text_written_) return;
    const QStringList names = events().get_worker_names();
    // An empty list clears the text.
    const QString first = names.isEmpty() ? QString() : names.first();
    if (first == report_workers_text_) return;
    report_workers_text_ = first;
    emit report_workers_text_changed();
}

void UiReports::set_report_workers_text(const QString& text) {
    // Set before the comparison, so writing even the text already shown stops the following.
    report_workers_text_written_ = true;
    if (text == report_workers_text_) return;
    report_workers_text_ = text;
    emit report_workers_text_changed();
}

}  // namespace quorv
