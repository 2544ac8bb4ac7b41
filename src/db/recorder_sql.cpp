/*
 * Writes single recorder rows in `devices` and predicts whether a report would write anything. The
 * prediction repeats in C++ the conditions that the upsert's statements carry in SQL, so a change
 * to one side must be made on the other too.
 */
#include "db/recorder_sql.h"

#include "db/run_statement.h"

namespace quorv::db {

Result<bool> upsert_device(Database& conn, std::string_view mac, std::uint32_t model_number,
                           std::uint32_t connection) {
    bool changed = false;
    auto inserted =
        execute(conn, "INSERT OR IGNORE INTO devices(mac, model_number, connection) VALUES (?1, ?2, ?3)", mac,
                    model_number, connection);
    if (!inserted) return inserted.error();
    // For a known mac the insert is ignored and counts no row, so `changed` stays false until an
    // update matches.
    changed |= *inserted > 0;
    if (model_number != 0) {
        // A stored 512 reported as 513 stays 512 when the report is from the network and becomes
        // 513 otherwise; a stored NULL or 0 is filled by both.
        const std::string_view sql = connection == kNetworkConnection
                                         ? "UPDATE devices SET model_number = ?2 WHERE mac = ?1 AND "
                                           "IFNULL(model_number, 0) = 0"
                                         : "UPDATE devices SET model_number = ?2 WHERE mac = ?1 AND "
                                           "IFNULL(model_number, 0) != ?2";
        auto updated = execute(conn, sql, mac, model_number);
        if (!updated) return updated.error();
        changed |= *updated > 0;
    }
    if (connection != 0) {
        auto updated = execute(
            conn, "UPDATE devices SET connection = ?2 WHERE mac = ?1 AND COALESCE(connection, 0) < ?2", mac,
            connection);
        if (!updated) return updated.error();
        changed |= *updated > 0;
    }
    return changed;
}

bool upsert_changes_nothing(const DeviceRow* stored, std::uint32_t model_number, std::uint32_t connection) {
    if (!stored) return false;
    // Widened to 64 bits so that the stored signed number and the reported unsigned one compare by
    // value, without wrapping.
    const std::int64_t model = stored->model_number;
    if (model_number != 0 && (connection == kNetworkConnection ? model == 0 : model != std::int64_t{model_number}))
        return false;
    return connection == 0 || std::int64_t{stored->connection} >= std::int64_t{connection};
}

Status set_device_alias(Database& conn, std::string_view mac, std::string_view alias) {
    auto done = execute(conn, "Update devices SET alias = ?1 WHERE mac = ?2 ", alias, mac);
    if (!done) return done.error();
    return {};
}

Status delete_device(Database& conn, std::string_view mac) {
    auto done = execute(conn, "Delete from devices where mac = ?1", mac);
    if (!done) return done.error();
    return {};
}

}  // namespace quorv::db
