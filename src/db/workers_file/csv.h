#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The CSV dialect of the workers file: fields separated by commas, a field in double
// quotes when it holds a comma, a quote or a line break, a quote inside written twice.
namespace quorv {

struct CsvRecord {
    std::vector<std::string> fields;  // raw bytes; not checked for UTF-8
    std::size_t line = 0;             // line on which the record starts, from 1
};

// Splits text into records. A record ends at a line feed, a carriage return or both;
// line breaks inside quotes belong to the field; blank lines are skipped.
std::vector<CsvRecord> read_csv_records(std::string_view text);

// One record, ended by a single line feed.
std::string format_csv_row(const std::vector<std::string>& fields);

}  // namespace quorv
