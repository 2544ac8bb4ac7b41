#include "controller/tag_rows.h"

#include "controller/row_sort.h"

#include <algorithm>

namespace quorv::controller {

bool is_valid_tag_number(std::string_view tag) {
    const auto is_hex_digit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    return tag.size() == 10 && std::all_of(tag.begin(), tag.end(), is_hex_digit) &&
           tag.find_first_not_of('0') != std::string_view::npos;
}

void sort_tag_rows(std::vector<UiTagRow>& rows, int column, bool ascending) {
    sort_rows_by_text(
        rows, [column](const UiTagRow& row) -> const std::string& { return column == 0 ? row.tag : row.worker; },
        ascending);
}

}  // namespace quorv::controller
