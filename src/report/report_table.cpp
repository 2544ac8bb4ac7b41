#include "report/report_table.h"

#include "common/log.h"
#include "report/report_format.h"

namespace quorv::report {

namespace {

constexpr const char* kGap = "   ";

std::string sort_text(DateTime time) { return iso_date(date_of(time)) + kGap + time_text(time); }

std::string cell_text(DateTime time, unsigned date_format) {
    const Date date = date_of(time);
    return std::string(weekday_upper(date)) + kGap + format_report_date(date, date_format) + kGap + time_text(time);
}

std::string table_label(const std::string& activity, const ActivityLabels& labels) {
    if (activity == kWork) return labels.work;
    if (activity == kBreak) return labels.breaks;
    if (activity == kRemote) return labels.remote;
    return activity;
}

}  // namespace

std::vector<ReportTableRow> build_report_table(std::vector<ReportRow> rows, const ActivityLabels& labels,
                                               unsigned date_format) {
    log::info("Creating report field table with " + std::to_string(rows.size()) + " fields");
    std::vector<ReportTableRow> table;
    table.reserve(rows.size());
    for (ReportRow& row : rows) {
        table.push_back({duration_text(row.duration), cell_text(row.end, date_format), sort_text(row.end),
                         std::move(row.remarks), cell_text(row.start, date_format), sort_text(row.start),
                         table_label(row.activity, labels), std::move(row.worker_name)});
    }
    return table;
}

}  // namespace quorv::report
