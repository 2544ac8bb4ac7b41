#pragma once

#include "common/result.h"
#include "db/backup.h"
#include "records/records.h"

#include <filesystem>
#include <vector>

namespace quorv {

// What became of a workers-file export: the failure to tell the user, and an error when the target
// could not be created (or is a file that may not be replaced), which also ends the command.
struct WorkersExport {
    ExportFailure failure;
    Status ended;
};

// `ExportWorkers`: the workers, in list order, as the CSV workers file (no header when there are
// none). Written under a temporary name and renamed, a file replaced keeping its permissions; a
// protected or read-only target is refused. A failed write is logged.
WorkersExport export_workers(const std::vector<Worker>& workers, const std::filesystem::path& target,
                             const ProtectedFiles& protect);

}  // namespace quorv
