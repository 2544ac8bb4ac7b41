#pragma once

#include "common/result.h"
#include "db/db_command.h"
#include "db/db_worker_state.h"
#include "db/store_failure.h"

#include <optional>
#include <string>
#include <string_view>

// The lists an import made out of date: a command made from one names rows of the data it replaced.
namespace quorv::db {

// The live data is being replaced by an import's (also by one that fails or is undone later): the
// next read is the first of the new data, and the lists are read anew.
void note_data_replaced(DbWorkerState& state);

// Whether a command made from the lists of the read `read` came from data an import replaced since
// (never for 0, a command not made from a list).
bool made_before_import(const DbWorkerState& state, ListsRead read);

// For a command made before the import: its refusal, logged ("Odrzucono <what> <subject>: ...") and
// told as `change` not stored; none for any other command, which goes on.
std::optional<Status> refused_after_import(DbWorkerState& state, ListsRead read, Change change, std::string_view what,
                                           std::string subject);

}  // namespace quorv::db
