#include "db/held_devices.h"

#include "db/recorder_sql.h"
#include "db/snapshot_push.h"

#include <sqlite3.h>

#include <algorithm>

namespace quorv::db {
namespace {

std::int64_t total_changes(const Database& conn) { return sqlite3_total_changes64(conn.handle()); }

const DeviceRow* held_row(const DbWorkerState& state, std::string_view mac) {
    const auto* rows = held_devices(state);
    if (!rows) return nullptr;
    const auto found = std::find_if(rows->begin(), rows->end(), [mac](const DeviceRow& row) { return row.mac == mac; });
    return found == rows->end() ? nullptr : &*found;
}

}  // namespace

Result<std::vector<DeviceRow>> read_devices(DbWorkerState& state, bool shown) {
    state.devices.reset();
    HeldDevices held{{}, state.conn.handle(), total_changes(state.conn)};
    auto read = load_devices(state.conn, shown);
    if (!read) return read.error();
    if (read->complete) {
        held.rows = read->rows;
        state.devices = std::move(held);
    }
    return std::move(read->rows);
}

const std::vector<DeviceRow>* held_devices(const DbWorkerState& state) {
    const auto& held = state.devices;
    if (!held || held->connection != state.conn.handle() || held->total_changes != total_changes(state.conn))
        return nullptr;
    return &held->rows;
}

bool held_as_reported(const DbWorkerState& state, std::string_view mac, std::uint32_t model_number,
                      std::uint32_t connection) {
    return upsert_changes_nothing(held_row(state, mac), model_number, connection);
}

bool held_with_alias(const DbWorkerState& state, std::string_view mac, std::string_view alias) {
    const DeviceRow* row = held_row(state, mac);
    return row && !alias.empty() && row->alias == alias;
}

Status push_unchanged_devices(DbWorkerState& state) {
    if (const auto* rows = held_devices(state)) return push_devices(*state.ui, *rows);
    return reload_and_push_devices(state, true);
}

}  // namespace quorv::db
