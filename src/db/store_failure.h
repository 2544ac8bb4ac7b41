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
};

// The program's own rules that refuse a change the database would otherwise be asked to store.
enum class Refusal {
    None,            // none: the database's answer decides
    EmptyLastName,   // a worker's current or new last name is empty
    WorkerNotFound,  // no stored worker has the listed worker's id
    WorkerChanged,   // the stored worker of the listed worker's id has other texts
};

// The text the log gives a refusal (empty for Refusal::None).
std::string refusal_message(Refusal refusal);

// The database's refusals the user is told in the program's words before the database's message.
enum class Fault {
    Other,      // the database's message alone
    ReadOnly,   // the file or its folder cannot be written (no write right, a read-only file)
    DiskFull,   // no room left on the disk
    DiskError,  // the disk or share failed a read or write
};

// Why the database did not store a change: another program held the file past the wait, one of the
// program's own rules, or the database's own message, of a known fault where it is one.
struct StoreFailure {
    bool busy = false;
    std::string message;
    Refusal refusal = Refusal::None;
    Fault fault = Fault::Other;

    bool operator==(const StoreFailure&) const = default;
};

// The failure of a database step, its fault read from SQLite's result code.
StoreFailure store_failure(const Error& error);
inline StoreFailure store_failure(Refusal refusal) { return StoreFailure{false, refusal_message(refusal), refusal}; }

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
