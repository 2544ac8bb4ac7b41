#pragma once

#include "common/result.h"
#include "db/sqlite.h"
#include "platform/file_failure.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Files and copies shared by the database export, backup, import and repairs.
namespace quorv {

// Documents/Brannomark/Backups.
std::filesystem::path backups_folder(const std::filesystem::path& documents);
// The copy the import makes of the live database before replacing it.
std::filesystem::path import_safety_copy_path(const std::filesystem::path& documents);
// "QUORV_YYYY-MM-DD-HH-MM-SS.db" in local time, in UTC when the local zone cannot be told.
std::string backup_file_name(std::chrono::system_clock::time_point now);

// The file a connection has open; empty for an in-memory connection.
std::filesystem::path database_file(const db::Database& db);

// True when both paths name one existing file (links and other spellings followed).
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Files an export or a backup must never write over.
struct ProtectedFiles {
    std::vector<std::filesystem::path> files;
    bool covers(const std::filesystem::path& target) const;
    // True, with the refusal logged, when an export to the target must not run.
    bool refuse_export_to(const std::filesystem::path& target) const;
};
// The live database file and, when the Documents folder is known, the import safety copy.
ProtectedFiles protected_files(const db::Database& live, const std::optional<std::filesystem::path>& documents);

// Why "VACUUM INTO" did not write its copy: the database's error, with the errno of a failed write.
struct VacuumFailure {
    bool prepared = false;  // false: the statement could not be prepared
    Error error;
};
std::optional<VacuumFailure> vacuum_into(db::Database& db, const std::filesystem::path& target);

// A failed file step told by its errno and its text.
platform::FileFailure file_failure_of(const Error& error);

// An empty file with a unique name beside its target, private to its owner until it is published
// (platform::create_temporary_beside), for a copy to be written into and then renamed onto the
// target; removed when dropped unpublished.
class PendingFile {
public:
    static Result<PendingFile> create_beside(const std::filesystem::path& target);
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    const std::filesystem::path& path() const { return path_; }
    // Writes the bytes of `source` into the file, which stays private (platform::copy_into_temporary).
    Status copy_from(const std::filesystem::path& source);
    // Renames the file onto the target: flushed, then given the permission bits and group it keeps,
    // replacing a file there, whose bits and group it takes (platform::replace_with_temporary), or,
    // with `replace` false, failing when the target exists (platform::add_with_temporary).
    Status publish(bool replace);
    // publish(false) for a copy of the database file `database`: the copy gets that file's
    // permission bits, group and ACL (platform::add_copy_with_temporary).
    Status publish_copy_of(const std::filesystem::path& database);

private:
    PendingFile(std::filesystem::path path, std::filesystem::path target)
        : path_(std::move(path)), target_(std::move(target)) {}

    std::filesystem::path path_;
    std::filesystem::path target_;
};

// Copies `source` to a temporary file beside `target` and renames it onto the target, so a cut-off
// copy never leaves part of a file under the target's name.
Status copy_file_replacing(const std::filesystem::path& source, const std::filesystem::path& target);

}  // namespace quorv
