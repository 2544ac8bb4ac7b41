#pragma once

#include "db/db_ui_sink.h"
#include "db/own_changes.h"
#include "db/sqlite.h"
#include "db/waiting_recorders.h"
#include "records/card_row.h"
#include "records/records.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorv::db {

// What identifies the database's contents as this connection sees them: it differs after any row
// change made on this connection, any commit by another connection and any online backup into it.
struct DataVersion {
    const void* connection = nullptr;
    std::int64_t total_changes = 0;
    std::int64_t data_version = 0;
    std::int64_t schema_version = 0;

    bool operator==(const DataVersion&) const = default;
};

// The recorder rows as read last, with this connection's count of changed rows and its data version
// then: while neither has changed since, they are what the file holds.
struct HeldDevices {
    std::vector<DeviceRow> rows;
    const void* connection = nullptr;
    std::int64_t total_changes = 0;
    std::int64_t data_version = 0;
};

// The event lists the worker made, kept writable: the one `events` shows and the one before it. Once
// nothing else holds the one before (the user interface has let it go), the next list made from a
// few changed events is written over it: 500,000 events in new memory cost more than the change.
struct EventLists {
    std::shared_ptr<std::vector<Event>> current;
    std::shared_ptr<std::vector<Event>> spare;
};

// Tag numbers per worker id.
using TagsByWorker = std::map<std::int64_t, std::vector<std::string>>;

// The database worker's state, lent to every command.
struct DbWorkerState {
    Database conn;
    std::uint32_t name_order = 0;
    SharedEvents events = std::make_shared<const std::vector<Event>>();  // of the last successful reload
    EventLists event_lists{};  // the memory of `events` and of the list before it
    std::shared_ptr<DbUiSink> ui{};
    std::vector<Worker> workers{};
    std::vector<CardRow> cards{};
    ListsRead lists_read = 0;  // of `workers` and `cards`, and of the last lists posted
    // The first read of the data the last import put in place of what earlier reads listed (0: no
    // import since the start): the rows those lists name are not the ones stored now.
    ListsRead replaced_from = 0;
    OwnChanges own_changes{};
    std::vector<std::string> names{};  // display names in `name_order`
    TagsByWorker tags_by_worker{};
    // The user's Documents folder: the database lies in its "Brannomark" folder, backups below it.
    std::filesystem::path documents{};
    // The contents the three lists were last read from; none forces the next reload.
    std::optional<DataVersion> lists_version{};
    std::optional<HeldDevices> devices{};  // none when they could not be read whole
    WaitingRecorders waiting_recorders{};
    // Set by a command that neither read nor wrote the file, or found it held and gave up: the
    // refresh after it does not wait for a file another program holds.
    bool touched_nothing = false;
    // Set by a command after which the worker cannot go on (the live file could not be reopened).
    bool stop_requested = false;
};

}  // namespace quorv::db
