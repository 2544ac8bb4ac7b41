#pragma once

#include "records/row_records.h"

#include <string_view>
#include <vector>

// The rows a filtered table shows: those with a text that, lower-cased, contains the lower-cased
// filter text. An empty filter keeps every row.
namespace quorv {

// Matches `full_name`, `position`, `department` or `tags`.
std::vector<UiWorkerRow> filter_worker_rows(const std::vector<UiWorkerRow>& rows, std::string_view filter);
// Matches `tag` or `worker`.
std::vector<UiTagRow> filter_tag_rows(const std::vector<UiTagRow>& rows, std::string_view filter);

}  // namespace quorv
