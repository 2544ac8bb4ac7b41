/*
 * Copies out the rows with a searched text that contains the filter text, ignoring case and
 * keeping their order. The two public functions share one template and differ only in the lambda
 * that lists a row's searchable texts; it hands over pointers into the row, so listing them copies
 * no text.
 */
#include "records/row_filters.h"

#include "platform/unicode_case.h"

#include <array>
#include <string>

namespace quorv {
namespace {

template <std::size_t N>
bool any_contains(const std::array<const std::string*, N>& texts, const std::string& needle) {
    for (const std::string* text : texts)
        if (platform::to_lower(*text).find(needle) != std::string::npos) return true;
    return false;
}

template <class Row, class Texts>
std::vector<Row> filter_rows(const std::vector<Row>& rows, std::string_view filter, Texts texts_of) {
    if (filter.empty()) return rows;
    // Lower-cased once for all rows; any_contains folds only the row texts and expects the needle
    // ready.
    const std::string needle = platform::to_lower(filter);
    std::vector<Row> kept;
    for (const Row& row : rows)
        if (any_contains(texts_of(row), needle)) kept.push_back(row);
    return kept;
}

}  // namespace

std::vector<UiWorkerRow> filter_worker_rows(const std::vector<UiWorkerRow>& rows, std::string_view filter) {
    return filter_rows(rows, filter, [](const UiWorkerRow& row) {
        return std::array<const std::string*, 4>{&row.full_name, &row.position, &row.department, &row.tags};
    });
}

std::vector<UiTagRow> filter_tag_rows(const std::vector<UiTagRow>& rows, std::string_view filter) {
    return filter_rows(rows, filter, [](const UiTagRow& row) {
        return std::array<const std::string*, 2>{&row.tag, &row.worker};
    });
}

}  // namespace quorv
