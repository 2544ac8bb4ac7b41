#pragma once

#include "common/result.h"
#include "db/db_worker_state.h"

#include <filesystem>

namespace quorv::db {

// `ImportWorkers`: a "csv" file is read as the CSV workers file, a "txt" file as the older
// Windows-1250 text file; any other extension imports nothing. Ends with the summary or the
// format-error popup, or with nothing when nothing was read. The error is returned when the file
// cannot be opened, a statement fails or the user interface is gone.
Status import_workers_file(DbWorkerState& state, const std::filesystem::path& path);

}  // namespace quorv::db
