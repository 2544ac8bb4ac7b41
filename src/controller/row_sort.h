#pragma once

#include <algorithm>
#include <string>
#include <vector>

// Stable sorting of the shown lists (workers, tags, events, report rows).
namespace quorv::controller {

// Sorts stably by `less`; descending reverses the comparison, so equal rows keep their previous
// order either way.
template <class Row, class Less>
void stable_sort_rows(std::vector<Row>& rows, bool ascending, Less less) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return ascending ? less(a, b) : less(b, a); });
}

// Sorts stably by one text of each row compared as UTF-8 bytes (std::string compares its bytes
// as unsigned char): capitals before small letters, Polish letters after "z".
template <class Row, class Key>
void sort_rows_by_text(std::vector<Row>& rows, bool ascending, Key key) {
    stable_sort_rows(rows, ascending, [&](const Row& a, const Row& b) {
        const std::string& left = key(a);
        const std::string& right = key(b);
        return left < right;
    });
}

}  // namespace quorv::controller
