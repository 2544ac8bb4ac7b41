/*
 * Keeps the recorder rows in state.devices so that repeated reports can be compared without
 * reading the table each time. read_devices fills that copy along with the connection, its change
 * count and the file's data version. current_devices compares these three with the present ones
 * and reads again when one differs, and the remaining functions work from its rows.
 */
#include "db/held_devices.h"

#include "db/recorder_sql.h"
#include "db/run_statement.h"
#include "db/snapshot_push.h"

#include <sqlite3.h>

#include <algorithm>

namespace quorv::db {
namespace {

// Covers this connection's own writes, which do not alter the data version it sees.
std::int64_t total_changes(const Database& conn) { return sqlite3_total_changes64(conn.handle()); }

// Changes only when another connection has committed a change to the file.
Result<std::optional<std::int64_t>> data_version(Database& conn) { return query_int64(conn, "PRAGMA data_version"); }

// Whether the held rows are what the file holds, or stand in for it while it is held from reads.
bool held_rows_current(DbWorkerState& state) {
    const auto& held = state.devices;
    if (!held || held->connection != state.conn.handle() || held->total_changes != total_changes(state.conn))
        return false;
    const auto version = data_version(state.conn);
    // A busy file lets the held rows stand; another error makes them be read again.
    if (!version) return is_busy(version.error());
    return *version && **version == held->data_version;
}

// The pointer leads into state.devices, so it holds only until the rows are next read.
const DeviceRow* current_row(DbWorkerState& state, std::string_view mac) {
    const auto* rows = current_devices(state);
    if (!rows) return nullptr;
    const auto found = std::find_if(rows->begin(), rows->end(), [mac](const DeviceRow& row) { return row.mac == mac; });
    return found == rows->end() ? nullptr : &*found;
}

}  // namespace

Result<std::vector<DeviceRow>> read_devices(DbWorkerState& state, bool shown) {
    // Dropped first, so each error return below leaves no rows held.
    state.devices.reset();
    // Taken before reading, so a change committed meanwhile makes the rows read again.
    const auto version = data_version(state.conn);
    if (!version) return version.error();
    auto read = load_devices(state.conn, shown);
    if (!read) return read.error();
    if (read->stopped) return *read->stopped;
    state.devices = HeldDevices{read->rows, state.conn.handle(), total_changes(state.conn), version->value_or(0)};
    return std::move(read->rows);
}

const std::vector<DeviceRow>* current_devices(DbWorkerState& state) {
    // Covers both the version query and a read that may follow it.
    NoWaitForHeldFile no_wait(state.conn);
    if (held_rows_current(state)) return &state.devices->rows;
    if (!read_devices(state, false)) return nullptr;
    return &state.devices->rows;
}

bool held_as_reported(DbWorkerState& state, std::string_view mac, std::uint32_t model_number,
                      std::uint32_t connection) {
    // The row is null when the recorder is not listed or no rows could be had.
    return upsert_changes_nothing(current_row(state, mac), model_number, connection);
}

bool held_with_alias(DbWorkerState& state, std::string_view mac, std::string_view alias) {
    const DeviceRow* row = current_row(state, mac);
    return row && !alias.empty() && row->alias == alias;
}

Status push_unchanged_devices(DbWorkerState& state) {
    // Without rows nothing is posted, and that counts as success.
    const auto* rows = current_devices(state);
    if (!rows) return {};
    return push_devices(*state.ui, *rows);
}

}  // namespace quorv::db
