#pragma once

#include "contract/events_global.h"
#include "contract/reports_global.h"
#include "contract/tags_global.h"
#include "contract/workers_global.h"

#include <string_view>
#include <vector>

// New rows for the tables, already in the table's order; each table's selection stays on the
// record it named (-1 when the record is gone).
namespace quorv {

// all_workers := rows; visible_workers := the rows that pass `filter` (filter_worker_rows).
void show_workers(UiWorkers& workers, std::vector<UiWorkerRow> rows, std::string_view filter);
// all_tags := rows; visible_tags := the rows that pass `filter` (filter_tag_rows).
void show_tags(UiTags& tags, std::vector<UiTagRow> rows, std::string_view filter);
void show_events(UiEvents& events, RowModel<UiEventRow>::Source rows);
void show_report_rows(UiReports& reports, std::vector<UiReportRow> rows);

}  // namespace quorv
