/*
 * Reads the `devices` table in two shapes and writes one of them back. The display rows flatten
 * NULLs to plain values, while the full records keep them as empty optionals, so saving a record
 * puts the NULL back. Nothing here opens a transaction: unless the caller holds one, records saved
 * before an error stay saved.
 */
#include "db/device_rows.h"

#include "common/log.h"

#include <limits>

namespace quorv::db {
namespace {

// Out of range gives 0 instead of a wrapped number: 2147483647 is kept, 2147483648 becomes 0.
std::int32_t to_int32(std::int64_t value) {
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(value);
}

}  // namespace

Result<DeviceRows> load_devices(Database& conn, bool log_unknown_models) {
    auto stmt = conn.prepare("select mac, alias, model_number, connection from devices order by id desc");
    if (!stmt) return stmt.error();
    DeviceRows read;
    std::vector<DeviceRow>& rows = read.rows;
    for (;;) {
        auto row = stmt->step();
        if (!row) {
            log::error("Błąd zapytania o urządzenia: " + row.error().message);
            // The call still returns a success with the partial list, so a caller that needs every
            // recorder must check `stopped`.
            read.stopped = row.error();
            break;
        }
        if (!*row) break;
        if (stmt->is_null(0)) return Error{"devices.mac is NULL"};
        if (log_unknown_models && stmt->is_null(2))
            log::warn("Urządzenie " + stmt->text(0) + " nie ma w bazie numeru modelu — model nieznany (0)");
        rows.push_back(DeviceRow{stmt->text(0), stmt->text(1), to_int32(stmt->int64(2)), to_int32(stmt->int64(3))});
    }
    return read;
}

Result<std::vector<DeviceRecord>> list_devices_full(Database& conn) {
    auto stmt = conn.prepare("SELECT mac, alias, server_auth, model_number, connection FROM devices");
    if (!stmt) return stmt.error();
    std::vector<DeviceRecord> records;
    for (;;) {
        auto row = stmt->step();
        // Unlike the display read, an error here drops the rows already read, so a partial list is
        // never taken for the whole table.
        if (!row) return row.error();
        if (!*row) break;
        records.push_back(DeviceRecord{stmt->text(0), stmt->optional_text(1), stmt->optional_text(2),
                                       stmt->optional_int64(3), stmt->optional_int64(4)});
    }
    return records;
}

Status save_device(Database& conn, const std::vector<DeviceRecord>& records) {
    auto update = conn.prepare(
        "UPDATE devices SET alias = ?2, server_auth = ?3, model_number = ?4, connection = ?5 WHERE mac = ?1");
    if (!update) return update.error();
    auto insert = conn.prepare(
        "INSERT INTO devices (mac, alias, server_auth, model_number, connection) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!insert) return insert.error();
    for (const auto& record : records) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        update->reset();
        if (auto bound = update->bind_all(record.mac, record.alias, record.server_auth, record.model_number,
                                          record.connection);
            !bound)
            return bound;
        if (auto done = update->run(); !done) return done;
        // SQLite counts matched rows even when the values stay the same, so 0 means the MAC is
        // absent. A MAC listed twice is inserted once, then updated by its second record.
        if (conn.changes() > 0) continue;
        insert->reset();
        if (auto bound = insert->bind_all(record.mac, record.alias, record.server_auth, record.model_number,
                                          record.connection);
            !bound)
            return bound;
        if (auto done = insert->run(); !done) return done;
    }
    return {};
}

}  // namespace quorv::db
