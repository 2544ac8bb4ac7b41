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
// a safety copy of the live database the import stops before it, the live database as it was.
struct ImportFailure {
    StoreFailure reason;
    bool no_safety_copy = false;

    bool operator==(const ImportFailure&) const = default;
};

}  // namespace quorv::db
