/*
 * Turns a worker's report rows into per-day figures and overall sums. Rows are grouped by start
 * day, each day is summed by activity, and prepare_summary_days joins those sums with the day's
 * span and its total under the request's break rule. summary_totals then adds up the prepared
 * days.
 */
#include "report/day_summary.h"

#include "report/intervals.h"
#include "report/report_format.h"

namespace quorv::report {

namespace {

// Rows of another activity, such as kError, add to none of the three sums.
void add_by_activity(const ReportRow& row, Duration& work, Duration& breaks, Duration& remote) {
    if (row.activity == kWork) {
        work += row.duration;
    } else if (row.activity == kBreak) {
        breaks += row.duration;
    } else if (row.activity == kRemote) {
        remote += row.duration;
    }
}

}  // namespace

DayMap group_rows_by_day(std::vector<ReportRow> rows) {
    DayMap days;
    for (ReportRow& row : rows) days[iso_date(date_of(row.start))].push_back(std::move(row));
    return days;
}

std::map<std::string, DaySummary> summarize_days(const DayMap& days) {
    std::map<std::string, DaySummary> out;
    for (const auto& [key, rows] : days) {
        DaySummary summary;
        for (const ReportRow& row : rows) {
            add_by_activity(row, summary.work, summary.breaks, summary.remote);
            if (!row.remarks.empty() && row.remarks != " ") summary.remarks += row.remarks + ";";
        }
        out.emplace(key, std::move(summary));
    }
    return out;
}

ActivityTotals activity_totals(const std::vector<ReportRow>& rows) {
    ActivityTotals totals;
    for (const ReportRow& row : rows) add_by_activity(row, totals.work, totals.breaks, totals.remote);
    return totals;
}

DaySpan day_span(const std::vector<ReportRow>& day_rows) {
    // Needs at least one row. The groups made by group_rows_by_day fulfil this, as a key is
    // created only together with its first row.
    DaySpan span{day_rows.front().start, day_rows.front().end};
    for (const ReportRow& row : day_rows) {
        if (row.start < span.first_start) span.first_start = row.start;
        if (row.end > span.last_end) span.last_end = row.end;
    }
    return span;
}

std::vector<SummaryDay> prepare_summary_days(std::vector<ReportRow> rows, const ReportRequest& request) {
    const DayMap days = group_rows_by_day(std::move(rows));
    std::map<std::string, DaySummary> summaries = summarize_days(days);
    std::vector<SummaryDay> out;
    out.reserve(days.size());
    for (const auto& [key, day_rows] : days) {
        // `summaries` was built from the same map, so the key is found and nothing is inserted.
        // The total is computed before the summary is moved out.
        DaySummary& s = summaries[key];
        const Duration total =
            day_total(s.work, s.breaks, s.remote, request.count_break, request.count_remote, request.break_time);
        out.push_back({key, std::move(s), day_span(day_rows), total});
    }
    return out;
}

SummaryTotals summary_totals(const std::vector<SummaryDay>& days) {
    SummaryTotals totals;
    for (const SummaryDay& day : days) {
        totals.work += day.summary.work;
        totals.breaks += day.summary.breaks;
        totals.remote += day.summary.remote;
        // Adds the day totals instead of recomputing from the sums, because the break allowance
        // applies per day. With counted breaks of 20 and 50 minutes and an allowance of 30, the
        // days contribute 20 + 30 = 50 minutes.
        totals.total += day.total;
    }
    return totals;
}

}  // namespace quorv::report
