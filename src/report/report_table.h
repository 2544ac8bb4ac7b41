#pragma once

#include "report/report_types.h"

#include <string>
#include <vector>

namespace quorv::report {

// One line of the reports table; fields in the slot order 0..7 of the table's row record.
struct ReportTableRow {
    std::string duration;
    std::string end_text;
    std::string end_sort;
    std::string remarks;
    std::string start_text;
    std::string start_sort;
    std::string activity;
    std::string worker_name;
};

struct ActivityLabels {
    std::string work;
    std::string breaks;
    std::string remote;
};

// The activity as the table names it: the label of a work, break or remote interval, any other
// activity itself.
std::string table_label(const std::string& activity, const ActivityLabels& labels);

std::vector<ReportTableRow> build_report_table(std::vector<ReportRow> rows, const ActivityLabels& labels,
                                               unsigned date_format);

}  // namespace quorv::report
