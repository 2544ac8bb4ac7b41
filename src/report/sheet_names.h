#pragma once

#include <set>
#include <string>
#include <string_view>

namespace quorv::report {

// The sheet names of one workbook, each valid and used once.
class SheetNames {
public:
    // `name` as a sheet name not given before in this workbook (names compare without case, as
    // spreadsheet programs compare them): every [ ] : * ? / \ and an apostrophe at either end become
    // "_", the name is cut to 31 bytes at a character boundary, and a name given before gets
    // " (2)", " (3)", ... within the 31 bytes.
    std::string take(std::string_view name);

private:
    std::set<std::string> taken_;  // lower-cased
};

}  // namespace quorv::report
