#pragma once

#include "common/result.h"
#include "db/sqlite.h"
#include "db/workers_file/summary.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorv {

// The CSV import into `db`: adds the workers not yet there and gives them their tags, moving a
// tag that exists to its worker, counted in `counts`. Bad rows are logged and counted as a format
// error; a worker without names and a text that is no tag number are logged and counted as
// skipped. An SQL failure ends the import with that error, keeping what was written (and counted)
// before it.
Status import_workers_csv(db::Database& db, std::string_view csv_text, WorkersImportCounts& counts);

// The rules of both workers file formats, each logging what it refuses. A worker needs a first and
// a last name that are more than blanks; a tag is taken only as a valid tag number, upper-cased.
bool has_worker_names(std::string_view first_name, std::string_view last_name);
std::optional<std::string> workers_file_tag(std::string_view text);

}  // namespace quorv
