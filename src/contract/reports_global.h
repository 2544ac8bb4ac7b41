#pragma once

#include "contract/calendar_date.h"
#include "contract/contract_macros.h"
#include "contract/events_global.h"
#include "contract/row_records.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

// A member of UiReports that is the UiEvents member of the same name: no storage here,
// writes go there, and its change signal is forwarded.
#define QUORV_EVENTS_ALIAS(Type, name)                                          \
    Q_PROPERTY(Type name READ get_##name WRITE set_##name NOTIFY name##_changed) \
public:                                                                         \
    Type get_##name() const { return events().get_##name(); }                   \
    void set_##name(const Type& value) { events().set_##name(value); }          \
    Q_SIGNAL void name##_changed();                                             \
                                                                                \
private:

namespace quorv {


// The reports view and the worker-choice popups. Its range, recorder type and worker
// choice are aliases of the UiEvents filter.
class UiReports : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiReports)
    QUORV_PROPERTY(int, report_kind_index, 0)
    QUORV_ROWS(UiReportRow, report_rows)
    QUORV_ROW_ORDER(report_rows_order)
    QUORV_PROPERTY(int, selected_report_index, -1)
    // Follows the first of UiEvents.worker_names until it is first written.
    Q_PROPERTY(QString report_workers_text READ get_report_workers_text WRITE set_report_workers_text NOTIFY
                   report_workers_text_changed)
    QUORV_PROPERTY(float, reports_col_width, 300)
    QUORV_PROPERTY(QList<int>, report_worker_ids, {})
    // Set once the saved worker choice has been restored after the first snapshot.
    QUORV_PROPERTY(bool, saved_selection_applied, false)
    // The last report file that could not be written, and why (the failure popup shows them). After
    // separate reports: their folder, the reason they share (empty when they differ), how many were
    // not written, those files and those written (ui_update/separate_reports_failure.h).
    QUORV_PROPERTY(QString, report_failed_path, {})
    QUORV_PROPERTY(QString, report_failed_reason, {})
    QUORV_PROPERTY(int, report_failed_count, 0)
    QUORV_PROPERTY(QString, report_failed_files, {})
    QUORV_PROPERTY(QString, report_written_files, {})

    QUORV_EVENTS_ALIAS(quorv::Date, start_date)
    QUORV_EVENTS_ALIAS(quorv::Date, end_date)
    QUORV_EVENTS_ALIAS(int, device_type_filter)
    QUORV_EVENTS_ALIAS(QList<int>, selected_workers)
    QUORV_EVENTS_ALIAS(int, selected_workers_count)
    QUORV_EVENTS_ALIAS(QString, selected_workers_text)
    QUORV_EVENTS_ALIAS(QStringList, worker_names)

    QUORV_CALLBACK(void, check_device_types, (), ())
    QUORV_CALLBACK(void, confirm_worker_selection, (const QList<int>& chosen), (chosen))
    QUORV_CALLBACK(void, export_report, (const QString& worker, const QString& name), (worker, name))
    QUORV_CALLBACK(void, export_report_multi, (const QList<int>& chosen, const QString& name, bool combined),
                   (chosen, name, combined))
    QUORV_CALLBACK(void, save_filters, (), ())
    QUORV_CALLBACK(void, reports_table_resized, (float width), (width))
    QUORV_CALLBACK(void, restore_report_selection, (), ())
    QUORV_CALLBACK(void, range_all, (), ())
    QUORV_CALLBACK(void, range_current_month, (), ())
    QUORV_CALLBACK(void, range_previous_month, (), ())
    QUORV_CALLBACK(void, sort_report_rows, (int column, bool ascending), (column, ascending))
    QUORV_CALLBACK(QString, shorten_label, (const QString& text), (text))
    QUORV_CALLBACK(void, generate_report_table, (), ())

public:
    QString get_report_workers_text() const { return report_workers_text_; }
    void set_report_workers_text(const QString& text);

    // The report tables asked for are numbered: the answer to one asked for before the last is
    // not shown.
    std::uint64_t ask_report_table() { return ++report_tables_asked_; }
    std::uint64_t report_tables_asked() const { return report_tables_asked_; }

signals:
    void report_workers_text_changed();

private:
    explicit UiReports(SharedGlobals& globals) : globals_(globals) {}
    // Forwards the aliases' change signals and starts the report_workers_text binding.
    void init();
    UiEvents& events() const;
    void follow_first_worker_name();

    SharedGlobals& globals_;
    QString report_workers_text_;
    bool report_workers_text_written_ = false;
    std::uint64_t report_tables_asked_ = 0;
};

}  // namespace quorv
