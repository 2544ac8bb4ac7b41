#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorv::report {

using DateTime = std::chrono::sys_seconds;  // always UTC
using Date = std::chrono::year_month_day;
using Duration = std::chrono::seconds;

// Activity texts of a row; readers compare them exactly.
inline constexpr const char* kWork = "Work";
inline constexpr const char* kBreak = "Break";
inline constexpr const char* kRemote = "Remote";
inline constexpr const char* kError = "Błąd";

// Recorder models with rules of their own.
inline constexpr std::int32_t kSwipeModel = 512;
inline constexpr std::int32_t kMarkerModel = 513;

// Company data printed at the head of a PDF report.
struct ReportHeader {
    std::string company_name;
    std::string company_addr;
    std::string company_tin;
    std::string company_logo;
};

// A worker of a report: found by its id; the name is the one the report shows.
struct ReportWorker {
    std::int64_t id = -1;
    std::string name;

    bool operator==(const ReportWorker&) const = default;
};

// Parameters of one report; the workers travel beside it.
struct ReportRequest {
    std::int32_t device_type = kSwipeModel;
    Date date_from{};
    Date date_to{};
    Duration work_limit{0};
    Duration min_break{0};
    std::int64_t max_break_warning = 0;  // minutes; 0 or less: no warning
    bool count_break = false;
    bool count_remote = false;
    std::int32_t break_time = 0;  // minutes
    std::int32_t report_kind = 0;  // 1 detailed, else summary
    std::string path;
    ReportHeader header;
    unsigned date_format = 0;  // of the dates in a file: 0 DD-MM-YYYY, 1 YYYY-MM-DD, 2 MM-DD-YYYY
};

// One interval of one worker.
struct ReportRow {
    ReportRow();

    std::int64_t worker_id = 0;
    std::string worker_name;
    std::string card;
    DateTime start;
    DateTime end;
    std::string activity;
    Duration duration{0};
    std::string remarks;
};

using WorkerRows = std::pair<std::string, std::vector<ReportRow>>;

// One day of a summary report.
struct DaySummary {
    Duration work{0};
    Duration breaks{0};
    Duration remote{0};
    std::string remarks;
};

struct ActivityTotals {
    Duration work{0};
    Duration breaks{0};
    Duration remote{0};
};

}  // namespace quorv::report
