#pragma once

#include "common/result.h"
#include "db/sqlite.h"

#include <filesystem>
#include <optional>

namespace quorv::db {

// The copy of the whole database written before a repair deletes rows:
// quorv_pre_dedup_YYYYMMDD_HHMMSS.db (UTC) beside the database file, with its rights; where a file
// has that name already, quorv_pre_dedup_YYYYMMDD_HHMMSS_2.db, _3, ...
// One opening writes it at most once; every later repair of that opening relies on the same copy.
class SafetyCopy {
public:
    explicit SafetyCopy(std::filesystem::path database_file);
    // For a copy of `original` that the repairs change while `original` stands as it was: they rely
    // on it, and none is written.
    static SafetyCopy standing(std::filesystem::path original);

    // False when the database path names no file, so there is no folder to write the copy into.
    bool has_folder() const;
    // The folder the copy goes into.
    std::filesystem::path folder() const;

    // The copy this opening wrote, if any.
    const std::optional<std::filesystem::path>& written() const { return written_; }
    // Writes the copy with VACUUM INTO under a temporary name and renames it (failing where a file
    // stands under its name), unless this opening already has one; returns its path.
    Result<std::filesystem::path> ensure(Database& db);
    // Removes the copy this opening wrote, for a repair that then changed nothing; false when it
    // could not be removed. The next repair writes a new one.
    bool discard();

private:
    std::filesystem::path database_file_;
    std::optional<std::filesystem::path> written_;
};

}  // namespace quorv::db
