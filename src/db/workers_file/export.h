#pragma once

#include "db/backup.h"
#include "records/records.h"

#include <filesystem>
#include <vector>

namespace quorv {

// `ExportWorkers`: the workers, in list order, as the CSV workers file (no header when there are
// none). Written under a temporary name and renamed; a protected target is refused. A failure is
// logged and returned.
ExportFailure export_workers(const std::vector<Worker>& workers, const std::filesystem::path& target,
                             const ProtectedFiles& protect);

}  // namespace quorv
