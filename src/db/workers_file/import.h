#pragma once

#include "common/result.h"
#include "db/sqlite.h"
#include "db/workers_file/summary.h"

#include <string_view>

namespace quorv {

// The CSV import into `db`: adds the workers not yet there and gives them their tags, moving a
// tag that exists to its worker. Bad rows are logged and counted as a format error; an SQL
// failure ends the import with that error, keeping what was written before it.
Result<WorkersImportCounts> import_workers_csv(db::Database& db, std::string_view csv_text);

}  // namespace quorv
