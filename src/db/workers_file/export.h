#pragma once

#include "common/result.h"
#include "db/backup_files.h"
#include "records/records.h"

#include <filesystem>
#include <vector>

namespace quorv {

// `ExportWorkers`: the workers, in list order, as the CSV workers file (no header when there are
// none). Written under a temporary name and renamed; a protected target is refused. The error is
// returned only when the file cannot be created, every other failure is logged.
Status export_workers(const std::vector<Worker>& workers, const std::filesystem::path& target,
                          const ProtectedFiles& protect);

}  // namespace quorv
