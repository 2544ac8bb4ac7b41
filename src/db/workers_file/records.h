#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The CSV form of the workers file: header id,firstName,lastName,position,department,rfidTags.
namespace quorv {

struct WorkerRecord {
    std::int64_t id = 0;
    std::string first_name;
    std::string last_name;
    std::string position;
    std::string department;
    std::vector<std::string> rfid_tags;

    bool operator==(const WorkerRecord&) const = default;
};

struct WorkerRows {
    std::vector<WorkerRecord> records;  // the good rows, in file order
    std::vector<std::string> errors;    // why each bad row was refused
};

// Reads every row below the header; columns are matched by their header names, a column that
// comes twice gives its later value, and an id may be written in hexadecimal after "0x".
WorkerRows parse_worker_rows(std::string_view csv_text);

// A tag holding "-" cannot be written: the tags column is joined with "-".
bool tag_fits_workers_file(std::string_view tag);

std::string worker_csv_header();
std::string format_worker_row(const WorkerRecord& record);

}  // namespace quorv
