#pragma once

#include "common/result.h"
#include "db/db_worker_state.h"

#include <filesystem>

namespace quorv::db {

// `ImportDb`: replaces the live database's contents by the chosen file's, which it only reads; the
// live database keeps its journal mode. A chosen file that is not one of the program's sound
// databases, cannot be opened or read, or that another program holds past the wait, is refused
// before anything is written. One whose journal holds a write its program never finished is read
// from a private copy in Backups with that write rolled back, removed afterwards. With `backup_first` it writes a backup
// into Backups first and, without it, stops before the live database is touched.
// With `keep_devices` the recorders known before are written into a private copy of the file to
// import beside the live database, which then replaces the live data; a rebuild of `cards` that an
// earlier version left unfinished in the file is finished in such a copy too. When the recorders
// cannot be read or written there, or the rebuild cannot be finished, the import stops before the
// live database is touched. So does an import the disks of the database's folder and of Backups have
// no room for, before anything is written.
// Makes the safety copy Backups/temp_import.db and restores it when the copy fails; afterwards the database is
// reopened with every opening step, so the imported data meets the current schema and its unique
// indexes. The user sees the done or the failed popup, also when the worker cannot go on: then the
// error is returned too.
Status import_database(DbWorkerState& state, const std::filesystem::path& chosen, bool keep_devices, bool backup_first);

}  // namespace quorv::db
