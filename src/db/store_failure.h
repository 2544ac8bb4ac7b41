#pragma once

#include "common/result.h"

#include <cstdint>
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
    WorkerChangedNotDeleted,  // the same, for a delete: nothing was deleted
    WorkerTagsChangedNotDeleted,  // the stored worker's tags are not the listed ones: nothing was deleted
    TagChanged,  // the stored tag has another worker than listed, or the one to assign is gone: nothing was changed
    DataReplaced,  // made from a list read before an import replaced the data: nothing was changed
    TagExists,     // a tag added with a worker is stored already, not with him: nothing was changed
    EventIndexesMissing,  // the unique event indexes are missing and cannot be built: no event is written
};

// The reason of a refusal in Polish, as the log gives it after the change (empty for Refusal::None).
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

// The failure of a database step, its fault read from SQLite's result code, or from the errno of a
// file step that gives none.
StoreFailure store_failure(const Error& error);
inline StoreFailure store_failure(Refusal refusal) { return StoreFailure{false, refusal_message(refusal), refusal}; }

// Why a database import failed: the database's failure, or the text to show as its message, and the
// step that failed. A chosen file that is not one of the program's databases, not a sound database,
// or held by another program, is refused before the import touches the live database; so is one
// whose unfinished write could not be rolled back in a copy for want of room or of rights in the
// folder of that copy. Without the safety copy of the live database, the backup the settings ask for
// or the recorders it was asked to keep, read or written into a copy of the file to import, the
// import stops before it touches the live database.
struct ImportFailure {
    enum class Step {
        chosen_file,                    // checking or copying in the chosen file
        open_chosen_file,               // the chosen file could not be opened or read
        safety_copy,                    // the copy the import restores from was not made
        backup,                         // the backup the settings ask for was not made
        read_devices,                   // the recorders to keep could not be read
        write_back_devices,             // the kept recorders could not be written into the file to import
        chosen_not_ours,                // the chosen file, named, has none of the program's tables or one of other columns
        chosen_damaged,                 // the chosen file is no database or a damaged one
        chosen_held,                    // another program holds the chosen file past the wait, or changed it while read
        private_copy,  // the copy in `folder` of a chosen file whose write was never finished was not written or rolled back
        kept_devices_copy,  // the copy in `folder` of the file to import, for the kept recorders, was not written
        rebuild_copy,       // the copy in `folder`, written before a rebuild of `cards` in the file to import is
                            // finished, was not written
        rebuild_unfinished,  // that rebuild, which an earlier version left unfinished, could not be finished
        no_room,            // the disk of `folder` has less room than the import needs (`room`)
        chosen_is_live,     // the chosen file is the live database itself
    };
    // The room the import needs on the disk of `folder` and the room there, in bytes; for an import
    // that keeps the recorders, also what it needs without, where that is less and fits (0 otherwise).
    struct Room {
        std::uint64_t needed = 0;
        std::uint64_t available = 0;
        std::uint64_t without_kept_devices = 0;
        // In whole MB as the user is told them: what is needed rounded up, what is there down, so
        // neither looks enough when it is not.
        std::uint64_t needed_mb() const;
        std::uint64_t available_mb() const;
        std::uint64_t without_kept_devices_mb() const;
        bool operator==(const Room&) const = default;
    };
    StoreFailure reason;
    Step failed = Step::chosen_file;
    std::string folder{};  // where the failed step wrote, when it tells one
    Room room{};
    bool unchanged = false;  // the database is as it was: told where the step's words do not say it

    bool operator==(const ImportFailure&) const = default;
};

// What an import that replaced the data could not finish in the live file: the unique event indexes
// were not built, for `reason`, on the disk of `folder`.
struct ImportUnfinished {
    StoreFailure reason;
    std::string folder;

    bool operator==(const ImportUnfinished&) const = default;
};

}  // namespace quorv::db
