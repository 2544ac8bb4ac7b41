#pragma once

#include "contract/calendar_date.h"
#include "report/report_types.h"

#include <QList>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {
class SharedGlobals;
class UiReports;
}

// What the report handlers read from the globals: the request every report command carries and
// the chosen workers, by id.
namespace quorv::controller {

// The work-time setting ("8", "8h", " 10h ", "7.5") as a limit in whole seconds; 24 h when it is no number.
std::chrono::seconds work_time_limit(std::string_view text);

// The date as a calendar date: the month clamped to 1-12 and the day to that month.
std::chrono::year_month_day calendar_date(const Date& date);

// Recorder type, range, limits and date format from UiReports and UiSettings; the file fields unset.
report::ReportRequest report_request(const SharedGlobals& globals);

// The workers at the positions of `selection` flagged exactly 1, in list order: each with its id
// from UiReports.report_worker_ids (-1 where the ids end) and its name from UiReports.worker_names
// (empty where the names end).
std::vector<report::ReportWorker> chosen_workers(const UiReports& reports, const QList<int>& selection);

// The worker of a one-worker report: the first chosen worker, by id and under his name in the
// list; `name` with the id -1 while none is chosen.
report::ReportWorker one_chosen_worker(const UiReports& reports, std::string name);

// The workers' ids, in their order.
std::vector<std::int64_t> ids_of(const std::vector<report::ReportWorker>& workers);

}  // namespace quorv::controller
