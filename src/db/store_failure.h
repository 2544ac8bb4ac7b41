#pragma once

#include "common/result.h"
#include "db/sqlite.h"

#include <string>

namespace quorv::db {

// The changes the user is told of when the database did not store them.
enum class Change {
    AddWorker,
    EditWorker,
    DeleteWorker,
    AddTag,
    AssignTag,
    UnassignTag,
    DeleteTag,
    AddEvent,
    EditEvent,
    DeleteEvent,
    RestoreEvent,
    AddRecorder,
    DeleteRecorder,
    RecorderAlias,
    ImportWorkers,
};

// Why the database did not store a change: another program held the file past the wait, or the
// database's own message.
struct StoreFailure {
    bool busy = false;
    std::string message;

    bool operator==(const StoreFailure&) const = default;
};

inline StoreFailure store_failure(const Error& error) { return StoreFailure{is_busy(error), error.message}; }

// Why a database import failed: the database's failure, or the text to show as its message. Without
// the safety copy of the live database, or the backup the settings ask for, the import stops before
// it touches the live database.
struct ImportFailure {
    enum class Copy { none, safety_copy, backup };
    StoreFailure reason;
    Copy not_made = Copy::none;  // the copy whose failure stopped the import

    bool operator==(const ImportFailure&) const = default;
};

}  // namespace quorv::db
