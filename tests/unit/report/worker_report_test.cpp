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

TEST(WorkerReportTest, FindsTheWorkerByDisplayNameInTheNameOrder) {
    const std::vector<Worker> workers = {worker(1, "Anna", "Nowak"), worker(2, "Jan", "Kowalski"),
                                         worker(3, "Anna", "Nowak"), worker(4, "Cher", "")};
    const std::vector<Event> all = {
        clock_event("2025-03-03T16:00:00Z", "Stop", 513, "USB", 3), clock_event("2025-03-03T08:00:00Z", "Start", 513, "USB", 3),
        clock_event("2025-03-03T16:00:00Z", "Stop", 513, "USB", 1), clock_event("2025-03-03T08:00:00Z", "Start", 513, "USB", 1),
        clock_event("2025-03-03T12:00:00Z", "Stop", 513, "USB", 4)};
    const WorkerEvents events(all);
    ReportRequest request;
    request.device_type = 513;
    request.date_from = request.date_to = ymd(2025, 3, 3);
    request.work_limit = std::chrono::hours(24);

    quorv::test::LogCapture log;
    auto rows = generate_worker_report(events, workers, "Anna Nowak", request, 0);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().worker_id, 1);  // the first of two equal names
    EXPECT_TRUE(log.contains("[INFO] Generating report for worker: Anna Nowak"));
    EXPECT_TRUE(log.contains("[INFO] Found worker ID: 1"));
    EXPECT_TRUE(log.contains("[INFO] Generating report for worker ID 1: found 2 events"));

    auto by_last = generate_worker_report(events, workers, "Nowak Anna", request, 1);
    ASSERT_TRUE(by_last);
    EXPECT_EQ(by_last->front().worker_name, "Nowak Anna");

    const auto missing = generate_worker_report(events, workers, "Anna Nowak", request, 1);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Worker not found: Anna Nowak");

    auto single_name = generate_worker_report(events, workers, "Cher", request, 1);
    ASSERT_TRUE(single_name);
    EXPECT_EQ(single_name->front().remarks, "Błąd: Stop bez poprzedzającego Start");

    auto no_events = generate_worker_report(events, workers, "Jan Kowalski", request, 0);
    ASSERT_TRUE(no_events);
    EXPECT_TRUE(no_events->empty());
}

}  // namespace
}  // namespace quorv::report
