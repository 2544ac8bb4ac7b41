#include "db/safety_copy.h"

#include "db/backup_files.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

namespace quorv::db {
namespace {

// The copy's file name for the given UTC time; from the second name on, with its number after the time.
std::string safety_copy_name(const std::tm& utc, int number) {
    char time[32];
    std::snprintf(time, sizeof time, "%04d%02d%02d_%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    char name[80];
    if (number > 1)
        std::snprintf(name, sizeof name, "quorv_pre_dedup_%s_%d.db", time, number);
    else
        std::snprintf(name, sizeof name, "quorv_pre_dedup_%s.db", time);
    return name;
}

// The first name of the current second that no file in the folder has: a run stopped in the same
// second may have left its copy under the plain one.
std::filesystem::path free_safety_copy_path(const std::filesystem::path& folder) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    for (int number = 1;; ++number) {
        std::filesystem::path path = folder / safety_copy_name(utc, number);
        std::error_code unknown;  // a name that cannot be told taken is tried: its publish then fails
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, unknown))) return path;
    }
}

}  // namespace

SafetyCopy::SafetyCopy(std::filesystem::path database_file) : database_file_(std::move(database_file)) {}

SafetyCopy SafetyCopy::standing(std::filesystem::path original) {
    SafetyCopy copy(original);
    copy.written_ = std::move(original);
    return copy;
}

bool SafetyCopy::has_folder() const { return database_file_.has_filename(); }

std::filesystem::path SafetyCopy::folder() const { return database_file_.parent_path(); }

Result<std::filesystem::path> SafetyCopy::ensure(Database& db) {
    if (written_) return *written_;
    const std::filesystem::path target = free_safety_copy_path(folder());
    auto pending = PendingFile::create_beside(target);
    if (!pending) return pending.error();
    if (auto failure = vacuum_into(db, pending->path())) return failure->error;
    if (auto published = pending->publish_copy_of(database_file_); !published) return published.error();
    written_ = target;
    return target;
}

bool SafetyCopy::discard() {
    if (!written_) return true;
    std::error_code error;
    std::filesystem::remove(*written_, error);
    if (error) return false;
    written_.reset();
    return true;
}

}  // namespace quorv::db
