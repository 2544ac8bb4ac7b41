#include "db/safety_copy.h"

#include "db/backup_files.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace quorv::db {
namespace {

// The copy's file name for the current UTC time.
std::filesystem::path safety_copy_name() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char name[64];
    std::snprintf(name, sizeof name, "quorv_pre_dedup_%04d%02d%02d_%02d%02d%02d.db", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return name;
}

}  // namespace

SafetyCopy::SafetyCopy(std::filesystem::path database_file) : database_file_(std::move(database_file)) {}

bool SafetyCopy::has_folder() const { return database_file_.has_filename(); }

Result<std::filesystem::path> SafetyCopy::ensure(Database& db) {
    if (written_) return *written_;
    const std::filesystem::path target = database_file_.parent_path() / safety_copy_name();
    auto pending = PendingFile::create_beside(target);
    if (!pending) return pending.error();
    if (auto failure = vacuum_into(db, pending->path())) return failure->error;
    if (auto published = pending->publish_copy_of(database_file_); !published) return published.error();
    written_ = target;
    return target;
}

}  // namespace quorv::db
