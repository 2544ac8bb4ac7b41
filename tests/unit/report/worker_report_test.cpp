/*
 * Generates the report of one worker at a time from a shared set of events and checks the rows,
 * the log lines and the error for an unknown id. The events and the request stay the same for all
 * cases, so the differences come only from the id and name asked for.
 */
#include "report/worker_report.h"
#include "report_test_data.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace quorv::report {
namespace {

using namespace test;

Worker worker(std::int64_t id, const std::string& first, const std::string& last) {
    Worker w;
    w.id = id;
    w.firstName = first;
    w.lastName = last;
    return w;
}

// Two workers of one name (1 and 3) with days of their own: each is found by id, the events
// found are his own within the range, and the rows carry the name the request shows.
TEST(WorkerReportTest, FindsTheWorkerByIdAndShowsTheNameItWasGiven) {
    const std::vector<Worker> workers = {worker(1, "Anna", "Nowak"), worker(2, "Jan", "Kowalski"),
                                         worker(3, "Anna", "Nowak"), worker(4, "Cher", "")};
    // Each Stop that has a Start is listed ahead of it, and the hours still come out as 16 - 8 = 8
    // for id 1 and 12 - 8 = 4 for id 3.
    const std::vector<Event> all = {
        clock_event("2025-03-03T12:00:00Z", "Stop", 513, "USB", 3), clock_event("2025-03-03T08:00:00Z", "Start", 513, "USB", 3),
        clock_event("2025-03-03T16:00:00Z", "Stop", 513, "USB", 1), clock_event("2025-03-03T08:00:00Z", "Start", 513, "USB", 1),
        clock_event("2025-03-03T12:00:00Z", "Stop", 513, "USB", 4),
        clock_event("2025-03-04T08:00:00Z", "Start", 513, "USB", 1)};  // the day after the range
    const WorkerEvents events(all);
    ReportRequest request;
    request.device_type = 513;
    // Both ends are the same day and its events are found, so the end date belongs to the range.
    request.date_from = request.date_to = ymd(2025, 3, 3);
    request.work_limit = std::chrono::hours(24);

    // A lone Stop still gives a row, with no duration and the error as its remark. A worker
    // without events gives an empty list, which counts as success.
    const struct {
        std::int64_t id;
        const char* name;
        std::size_t found;  // his events in the range
        std::size_t rows;
        std::chrono::hours duration;
        const char* remarks;
    } cases[] = {
        {1, "Anna Nowak", 2, 1, std::chrono::hours(8), ""},
        {3, "Anna Nowak", 2, 1, std::chrono::hours(4), ""},
        {3, "Nowak Anna", 2, 1, std::chrono::hours(4), ""},  // the name as shown, in any name order
        {4, "Cher", 1, 1, std::chrono::hours(0), "Błąd: Stop bez poprzedzającego Start"},
        {2, "Jan Kowalski", 0, 0, std::chrono::hours(0), ""},
    };
    for (const auto& c : cases) {
        const ReportWorker worker{c.id, c.name};
        SCOPED_TRACE(worker.name + " #" + std::to_string(worker.id));
        quorv::test::LogCapture log;
        auto rows = generate_worker_report(events, workers, worker, request);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->size(), c.rows);
        EXPECT_TRUE(log.contains("[INFO] Generating report for worker: " + worker.name));
        EXPECT_TRUE(log.contains("[INFO] Found worker ID: " + std::to_string(worker.id)));
        EXPECT_TRUE(log.contains("[INFO] Generating report for worker ID " + std::to_string(worker.id) + ": found " +
                                 std::to_string(c.found) + " events"));
        // front() needs at least one row.
        if (c.rows == 0) continue;
        EXPECT_EQ(rows->front().worker_id, worker.id);
        EXPECT_EQ(rows->front().worker_name, worker.name);
        EXPECT_EQ(rows->front().duration, c.duration);
        EXPECT_EQ(rows->front().remarks, c.remarks);
    }

    // The name fits two workers but id 9 fits none: there is no fallback to the name, which only
    // appears in the message.
    const auto missing = generate_worker_report(events, workers, {9, "Anna Nowak"}, request);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Worker not found: Anna Nowak");
}

}  // namespace
}  // namespace quorv::report
