#pragma once

#include "contract/row_records.h"

#include <string_view>
#include <vector>

// The tag number rule and the order of the tags view's rows (the filter is filter_tag_rows).
namespace quorv::controller {

// Ten ASCII hexadecimal digits in upper case, not all "0".
bool is_valid_tag_number(std::string_view upper_case_tag);

// Sorts stably by the tag (column 0) or the worker (any other column), compared as UTF-8 bytes.
void sort_tag_rows(std::vector<UiTagRow>& rows, int column, bool ascending);

}  // namespace quorv::controller
