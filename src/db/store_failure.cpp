/*
 * Turns the failure of a database or file step, or a refusal by the program's own rules, into what
 * the user is told. An SQLite code or an errno is reduced to a Fault, a Refusal to a Polish
 * reason, and byte counts of an import to whole megabytes.
 */
#include "db/store_failure.h"

#include "db/sqlite.h"

#include <sqlite3.h>

#include <cerrno>

namespace quorv::db {
namespace {

// A change's journal refused in a folder the process may not write gives SQLITE_CANTOPEN (or
// SQLITE_READONLY_DIRECTORY); a lock the file system forbids, SQLITE_PERM.
Fault fault_of(int code) {
    // Compared whole, before the masking below: an extended SQLITE_CANTOPEN code ends as
    // Fault::Other.
    if (code == SQLITE_CANTOPEN) return Fault::ReadOnly;
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM: return Fault::ReadOnly;
        case SQLITE_FULL: return Fault::DiskFull;
        // SQLITE_IOERR_NOMEM has the primary code of a disk error but means that memory ran out,
        // so the disk is not blamed.
        case SQLITE_IOERR: return code == SQLITE_IOERR_NOMEM ? Fault::Other : Fault::DiskError;
        default: return Fault::Other;
    }
}

// A file step's errno: no room, no right to write, the disk failing.
Fault fault_of_system(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS: return Fault::ReadOnly;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Fault::DiskFull;
        case EIO: return Fault::DiskError;
        default: return Fault::Other;
    }
}

}  // namespace

StoreFailure store_failure(const Error& error) {
    // A library code of 0 means SQLite gave none, so errno decides; if that is 0 too, the fault is
    // Other.
    const Fault fault = error.library_code != 0 ? fault_of(error.library_code) : fault_of_system(error.system_code);
    return StoreFailure{is_busy(error), error.message, Refusal::None, fault};
}

std::string refusal_message(Refusal refusal) {
    switch (refusal) {
        case Refusal::None: return {};
        case Refusal::EmptyLastName: return "nazwisko pracownika nie może być puste";
        case Refusal::WorkerNotFound: return "nie ma go już w bazie danych";
        case Refusal::WorkerChanged:
        case Refusal::WorkerChangedNotDeleted: return "jego dane zostały w międzyczasie zmienione w innym programie";
        case Refusal::WorkerTagsChangedNotDeleted:
            return "jego znaczniki RFID zostały w międzyczasie zmienione w innym programie";
        case Refusal::TagChanged: return "jego przypisanie zostało w międzyczasie zmienione w innym programie";
        case Refusal::DataReplaced: return "dane zmieniły się po imporcie bazy danych";
        case Refusal::TagExists: return "znacznik już istnieje w bazie danych";
        case Refusal::EventIndexesMissing:
            return "brak unikalnych indeksów zdarzeń, których nie udało się założyć — zdarzenie mogłoby zostać "
                   "zapisane dwa razy";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // of a Refusal without a text.
    return {};
}

namespace {
constexpr std::uint64_t kMiB = 1024 * 1024;
}

// Adding kMiB - 1 before the division rounds up: 1048577 bytes needed give 2 MB, while the same
// number available gives 1.
std::uint64_t ImportFailure::Room::needed_mb() const { return (needed + kMiB - 1) / kMiB; }
std::uint64_t ImportFailure::Room::available_mb() const { return available / kMiB; }
std::uint64_t ImportFailure::Room::without_kept_devices_mb() const { return (without_kept_devices + kMiB - 1) / kMiB; }

}  // namespace quorv::db
