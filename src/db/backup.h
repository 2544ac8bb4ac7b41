#pragma once

#include "db/backup_files.h"
#include "db/sqlite.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

// Copies of the live database: the export to a chosen file and the time-stamped backup.
// Both report only to the log.
namespace quorv {

// The common start of both exports: refuses a protected target, then writes a VACUUM INTO copy
// under a temporary name beside it. Failures are logged and give nothing.
std::optional<PendingFile> write_export_copy(db::Database& live, const std::filesystem::path& target,
                                             const ProtectedFiles& protect);
// Renames the finished copy onto the target, replacing a file there.
void publish_export(PendingFile& copy, const std::filesystem::path& target);

// `ExportDb`.
void export_database(db::Database& live, const std::filesystem::path& target, const ProtectedFiles& protect);

// `CreateBackup`: Documents/Brannomark/Backups/QUORV_<local time>.db; an existing backup of the
// same name is kept and the new one fails. `kind` only names the backup in the log.
void create_backup(db::Database& live, const std::optional<std::filesystem::path>& documents, std::string_view kind,
                   std::chrono::system_clock::time_point now);

}  // namespace quorv
