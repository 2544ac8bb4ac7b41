#pragma once

#include "contract/row_records.h"

#include <vector>

// The order of the tags view's rows (the filter is filter_tag_rows).
namespace quorv::controller {

// Sorts stably by the tag (column 0) or the worker (any other column), compared as UTF-8 bytes.
void sort_tag_rows(std::vector<UiTagRow>& rows, int column, bool ascending);

}  // namespace quorv::controller
