/*
 * Holds the file steps that export, backup and import share: building paths and names, recognising
 * protected files, running VACUUM INTO and owning a temporary file until it is published.
 * PendingFile carries the ownership: a non-empty path_ means the destructor must remove the file,
 * and moving or publishing empties it. Errors travel as a message plus an errno, from which
 * file_failure_of picks the failure kind.
 */
#include "db/backup_files.h"

#include "common/log.h"
#include "platform/atomic_file.h"
#include "platform/temporary_files.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <utility>

namespace quorv {

namespace fs = std::filesystem;

namespace {

// A file step's errno as its status.
Status status_of(int error) {
    if (error != 0) return Error{std::strerror(error), error};
    return {};
}

}  // namespace

fs::path backups_folder(const fs::path& documents) { return documents / "Brannomark" / "Backups"; }

fs::path import_safety_copy_path(const fs::path& documents) { return backups_folder(documents) / "temp_import.db"; }

std::string backup_file_name(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below: 126 and 0 print as
    // 2026-01.
    if (localtime_r(&seconds, &time) == nullptr) gmtime_r(&seconds, &time);
    char name[64];
    std::snprintf(name, sizeof name, "QUORV_%04d-%02d-%02d-%02d-%02d-%02d.db", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return name;
}

fs::path database_file(const db::Database& db) {
    const char* name = sqlite3_db_filename(db.handle(), "main");
    return name == nullptr ? fs::path{} : fs::path(name);
}

// A path that doesn't exist yet gives false, so exporting to a new file name is not refused by
// this test.
bool same_file(const fs::path& a, const fs::path& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code error;
    const bool same = fs::equivalent(a, b, error);
    return !error && same;
}

bool ProtectedFiles::covers(const fs::path& target) const {
    for (const auto& file : files)
        if (same_file(file, target)) return true;
    return false;
}

bool ProtectedFiles::refuse_export_to(const fs::path& target) const {
    if (!covers(target)) return false;
    log::error("Odrzucono eksport: plik docelowy to żywa baza danych lub kopia bezpieczeństwa importu (" +
               target.string() + ")");
    return true;
}

ProtectedFiles protected_files(const db::Database& live, const std::optional<fs::path>& documents) {
    // An in-memory database puts an empty path here, which same_file matches with nothing.
    ProtectedFiles result{{database_file(live)}};
    if (documents) result.files.push_back(import_safety_copy_path(*documents));
    return result;
}

// SQLite accepts an existing target only if it is empty, which a fresh PendingFile is. It also
// refuses VACUUM while a transaction is open on the connection.
std::optional<VacuumFailure> vacuum_into(db::Database& db, const fs::path& target) {
    auto vacuum = db.prepare("VACUUM INTO (?1)");
    if (!vacuum) return VacuumFailure{false, vacuum.error()};
    if (auto status = vacuum->bind_text(1, target.string()); !status) return VacuumFailure{true, status.error()};
    if (auto status = vacuum->run(); !status) {
        Error error = status.error();
        // The codes are read from the connection before another call on it can change them. A full
        // database or disk is reported as ENOSPC whatever errno SQLite kept, so it is classed as
        // lack of space.
        error.system_code = sqlite3_errcode(db.handle()) == SQLITE_FULL ? ENOSPC : sqlite3_system_errno(db.handle());
        return VacuumFailure{true, std::move(error)};
    }
    return std::nullopt;
}

platform::FileFailure file_failure_of(const Error& error) {
    return {platform::file_failure_kind(error.system_code), error.message};
}

Result<PendingFile> PendingFile::create_beside(const fs::path& target) {
    const platform::TemporaryFile file = platform::create_temporary_beside(target);
    // Only the name is kept; the descriptor is closed since later writers are given the path.
    if (file.fd < 0) return Error{std::strerror(file.error), file.error};
    ::close(file.fd);
    return PendingFile(file.path, target);
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : path_(std::move(other.path_)), target_(std::move(other.target_)) {
    // A moved-from path has no guaranteed value, so it is cleared explicitly; two owners of one
    // name would let the first destructor delete the other's file.
    other.path_.clear();
}

PendingFile::~PendingFile() {
    if (path_.empty()) return;
    std::error_code ignored;
    // A destructor cannot report a failed removal, so the error is dropped rather than thrown.
    fs::remove(path_, ignored);
}

Status PendingFile::copy_from(const fs::path& source) {
    return status_of(platform::copy_into_temporary(source, path_));
}

Status PendingFile::publish(bool replace) {
    // Ownership is given up before the rename is tried, so the destructor does nothing afterwards,
    // whether it succeeds or not, and an object can be published only once.
    const fs::path written = std::exchange(path_, {});
    return status_of(replace ? platform::replace_with_temporary(written, target_)
                             : platform::add_with_temporary(written, target_));
}

Status PendingFile::publish_copy_of(const fs::path& database) {
    const fs::path written = std::exchange(path_, {});
    return status_of(platform::add_copy_with_temporary(written, target_, database));
}

Status copy_file_replacing(const fs::path& source, const fs::path& target) {
    auto pending = PendingFile::create_beside(target);
    if (!pending) return pending.error();
    // An early return leaves the target untouched and drops `pending`, which removes the partial
    // copy.
    if (auto copied = pending->copy_from(source); !copied) return copied;
    return pending->publish(true);
}

}  // namespace quorv
