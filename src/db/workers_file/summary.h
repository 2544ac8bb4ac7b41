#pragma once

#include <cstdint>
#include <string>

// The counters of a workers-file import and what the user is shown after it.
namespace quorv {

// What an import of the workers file read and added.
struct WorkersImportCounts {
    std::int32_t workers_read = 0;
    std::int32_t workers_added = 0;
    std::int32_t tags_read = 0;
    std::int32_t tags_added = 0;
    bool format_error = false;
};

// The summary popup's data.
struct WorkersImportSummary {
    std::string text;
    std::int32_t workers_added = 0;
    std::int32_t tags_added = 0;
    std::int32_t workers_read = 0;
    std::int32_t workers_skipped = 0;
    std::int32_t tags_read = 0;
    std::int32_t tags_skipped = 0;

    bool operator==(const WorkersImportSummary&) const = default;
};

// What the user is shown after an import.
struct WorkersImportOutcome {
    enum class Kind { Nothing, FormatError, Summary } kind = Kind::Nothing;
    WorkersImportSummary summary;  // for Kind::Summary
};
WorkersImportOutcome workers_import_outcome(const WorkersImportCounts& counts);

}  // namespace quorv
