#pragma once

#include "records/row_records.h"

#include <string>
#include <utility>
#include <vector>

namespace quorv::test {

// A row of the workers view.
inline UiWorkerRow worker_row(std::string name, std::string position = {}, std::string department = {},
                              std::string tags = {}) {
    UiWorkerRow row;
    row.full_name = std::move(name);
    row.position = std::move(position);
    row.department = std::move(department);
    row.tags = std::move(tags);
    return row;
}

// The rows' full names in their order.
inline std::vector<std::string> full_names(const std::vector<UiWorkerRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.full_name);
    return out;
}

}  // namespace quorv::test
