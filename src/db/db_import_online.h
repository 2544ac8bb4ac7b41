#pragma once

#include "common/result.h"
#include "db/sqlite.h"

#include <functional>
#include <optional>

namespace quorv {

// Why the online backup from the imported file into the live database failed.
struct OnlineCopyFailure {
    bool started = false;  // false: the backup could not even be set up
    Error error;
};

// How much of the copy is done, in percent: told each time the figure grows.
using CopyProgress = std::function<void(int percent)>;

// Copies the source's main schema page by page over the destination's, 10 pages per step with
// a 10 ms pause between steps. On failure the destination keeps its old contents.
std::optional<OnlineCopyFailure> copy_database_online(db::Database& source, db::Database& destination,
                                                      const CopyProgress& progress = {});

// The same copy in one step, for a destination no one else uses.
std::optional<OnlineCopyFailure> copy_database_at_once(db::Database& source, db::Database& destination);

}  // namespace quorv
