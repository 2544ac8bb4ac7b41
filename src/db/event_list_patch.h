#pragma once

#include "common/result.h"
#include "db/db_worker_state.h"
#include "db/sqlite.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quorv::db {

// The transaction of a change of a few events. Begun IMMEDIATE, it waits once for a file another
// program holds, as a write does, and its first read, the data version, waits for nothing more.
// The changed events are read before the commit, so no other program's commit comes between the
// change and them.
class EventChange {
public:
    // Begins the transaction and reads the data version the change starts from.
    static Result<EventChange> begin(Database& conn);

    // Reads the events of `ids` (each changed, added or removed) as the change left them, then
    // commits.
    Status commit(Database& conn, std::vector<std::int64_t> ids);

    // After the commit: when the lists held what the file held before the change, only the changed
    // events are put into a copy of the event list; otherwise, or when one of them is a row the
    // reload would repair, every list is read again as refresh_lists reads them.
    void update_lists(DbWorkerState& state);

private:
    EventChange(Transaction transaction, DataVersion before)
        : transaction_(std::move(transaction)), before_(before) {}

    Transaction transaction_;
    DataVersion before_;
    DataVersion after_{};
    std::vector<std::int64_t> ids_;
    std::optional<std::vector<Event>> changed_;  // none when they could not be read
};

}  // namespace quorv::db
