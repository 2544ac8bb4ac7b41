#pragma once

#include "db/backup.h"
#include "db/sqlite.h"

#include <filesystem>

namespace quorv {

// `ExportDbAnonymous`: the export of the live database in which every worker's first and last
// name is the worker's id and no password or recorder credential is left. The copy is
// anonymised under a temporary name in one transaction and reaches the target only whole.
ExportFailure export_database_anonymous(db::Database& live, const std::filesystem::path& target, const ProtectedFiles& protect);

}  // namespace quorv
