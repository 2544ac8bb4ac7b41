#pragma once

#include "report/report_types.h"

#include <map>
#include <string>
#include <vector>

namespace quorv::report {

// Rows by the UTC day on which they start (key YYYY-MM-DD), each day's rows in the
// order given; the map's key order is calendar order.
using DayMap = std::map<std::string, std::vector<ReportRow>>;

DayMap group_rows_by_day(std::vector<ReportRow> rows);

// Per day: the sums by activity and the remarks that are neither empty nor one blank,
// each followed by ";".
std::map<std::string, DaySummary> summarize_days(const DayMap& days);

ActivityTotals activity_totals(const std::vector<ReportRow>& rows);

// A day's earliest start and latest end.
struct DaySpan {
    DateTime first_start;
    DateTime last_end;
};
DaySpan day_span(const std::vector<ReportRow>& day_rows);

// The days of a summary report in calendar order, each with its total by the request's break
// rule (day_total).
struct SummaryDay {
    std::string key;  // YYYY-MM-DD
    DaySummary summary;
    DaySpan span;
    Duration total{0};
};
std::vector<SummaryDay> prepare_summary_days(std::vector<ReportRow> rows, const ReportRequest& request);

// The sums of the day columns: work, breaks, remote and the day totals.
struct SummaryTotals {
    Duration work{0};
    Duration breaks{0};
    Duration remote{0};
    Duration total{0};
};
SummaryTotals summary_totals(const std::vector<SummaryDay>& days);

}  // namespace quorv::report
