#pragma once

#include "db/result.h"
#include "db/sqlite.h"

#include <cstdint>
#include <string>
#include <string_view>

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

// The CSV import into `db`: adds the workers not yet there and gives them their tags, moving a
// tag that exists to its worker. Bad rows are logged and counted as a format error; an SQL
// failure ends the import with that error, keeping what was written before it.
db::Result<WorkersImportCounts> import_workers_csv(db::Database& db, std::string_view csv_text);

}  // namespace quorv
