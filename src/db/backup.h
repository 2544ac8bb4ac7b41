#pragma once

#include "db/backup_files.h"
#include "db/sqlite.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

// Copies of the live database: the export to a chosen file and the time-stamped backup.
// Failures are logged; an export also returns its failure, to be told to the user.
namespace quorv {

// Why an export did not write its target; nothing when it did.
using ExportFailure = std::optional<platform::FileFailure>;

// The copy an export writes before it is published, or why there is none.
struct ExportCopy {
    std::optional<PendingFile> copy;
    ExportFailure failure;
};

// The refusal of a protected target, or nothing.
ExportFailure refused_target(const ProtectedFiles& protect, const std::filesystem::path& target);

// The common start of both exports: refuses a protected target and a file that may not be
// replaced (platform::refused_replacement), then writes a VACUUM INTO copy under a temporary name
// beside it.
ExportCopy write_export_copy(db::Database& live, const std::filesystem::path& target, const ProtectedFiles& protect);
// Renames the finished copy onto the target, replacing a file there (its permissions kept).
ExportFailure publish_export(PendingFile& copy, const std::filesystem::path& target);

// `ExportDb`.
ExportFailure export_database(db::Database& live, const std::filesystem::path& target, const ProtectedFiles& protect);

// `CreateBackup`: Documents/Brannomark/Backups/QUORV_<local time>.db; an existing backup of the
// same name is kept and the new one fails. `kind` only names the backup in the log. Nothing when
// the backup was written, else why not.
std::optional<Error> create_backup(db::Database& live, const std::optional<std::filesystem::path>& documents,
                                   std::string_view kind, std::chrono::system_clock::time_point now);

}  // namespace quorv
