#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace quorv::controller {

// Sorts the rows stably by the text `key` gives each row, compared as UTF-8 bytes (no locale, no
// case folding; a prefix comes first). Descending keeps rows with equal keys in their order too.
template <class Row, class Key>
void sort_rows_by_text(std::vector<Row>& rows, Key key, bool ascending) {
    // std::string compares its bytes as unsigned char: the UTF-8 byte order.
    std::stable_sort(rows.begin(), rows.end(), [&key, ascending](const Row& a, const Row& b) {
        const std::string& ka = key(a);
        const std::string& kb = key(b);
        return ascending ? ka < kb : kb < ka;
    });
}

}  // namespace quorv::controller
