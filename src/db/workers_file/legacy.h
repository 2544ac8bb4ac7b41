#pragma once

#include <string>
#include <string_view>
#include <vector>

// The workers text file of the older program version: a header line, then records of
// first name, last name and tag number (further fields ignored), in the CSV dialect.
namespace quorv {

struct LegacyWorker {
    std::string first_name;  // cleaned
    std::string last_name;   // cleaned
    std::string tag;
};

struct LegacyWorkers {
    std::vector<LegacyWorker> records;
    std::vector<std::string> error_lines;  // log lines of the records that were skipped
};

// Reads decoded text (UTF-8).
LegacyWorkers parse_legacy_workers(std::string_view text);

// Letters, digits, "-" and the space.
std::string clean_first_name(std::string_view name);
// Letters, digits, "-", "." and the space.
std::string clean_last_name(std::string_view name);

}  // namespace quorv
