/*
 * Picks the sort key by column.
 */
#include "controller/tag_rows.h"

#include "controller/row_sort.h"

namespace quorv::controller {

void sort_tag_rows(std::vector<UiTagRow>& rows, int column, bool ascending) {
    // Without the stated reference return type, the lambda would copy a string at each key lookup.
    sort_rows_by_text(
        rows, [column](const UiTagRow& row) -> const std::string& { return column == 0 ? row.tag : row.worker; },
        ascending);
}

}  // namespace quorv::controller
