/*
 * Puts new rows into the four tables while keeping each table's selection. Every function passes
 * the old selected index along with the new rows and stores the index it gets back. Workers and
 * tags first replace the full list and then derive the visible one from it; events and reports
 * replace their single list directly.
 */
#include "ui_update/shown_rows.h"

#include "contract/row_selection.h"
#include "records/row_filters.h"
#include "ui_update/drop_elsewhere.h"

#include <utility>

namespace quorv {
namespace {

// The rows of a long list are freed off the UI thread.
template <class Row>
void drop_rows(std::vector<Row> rows) {
    constexpr std::size_t kRowsFreedHere = 4096;
    // A shorter list is destroyed as this function returns, on the calling thread; only beyond
    // 4096 rows is it handed over.
    if (rows.size() > kRowsFreedHere) drop_elsewhere(std::move(rows));
}

}  // namespace

void show_workers(UiWorkers& workers, std::vector<UiWorkerRow> rows, std::string_view filter) {
    // The full list has to be set first, because the filter below reads its rows back from there.
    workers.set_all_workers(std::move(rows));
    workers.set_selected_worker_index(replace_rows_keeping_selection(
        workers.get_visible_workers(), filter_worker_rows(workers.get_all_workers().rows(), filter),
        workers.get_selected_worker_index()));
}

void show_tags(UiTags& tags, std::vector<UiTagRow> rows, std::string_view filter) {
    tags.set_all_tags(std::move(rows));
    tags.set_selected_tag_index(replace_rows_keeping_selection(
        tags.get_visible_tags(), filter_tag_rows(tags.get_all_tags().rows(), filter), tags.get_selected_tag_index()));
}

void show_events(UiEvents& events, RowModel<UiEventRow>::Source rows) {
    events.set_selected_event_index(replace_rows_keeping_selection(events.get_events(), std::move(rows),
                                                                   events.get_selected_event_index(), drop_rows<UiEventRow>));
}

void show_report_rows(UiReports& reports, std::vector<UiReportRow> rows) {
    reports.set_selected_report_index(replace_rows_keeping_selection(
        reports.get_report_rows(), std::move(rows), reports.get_selected_report_index(), drop_rows<UiReportRow>));
}

}  // namespace quorv
