#pragma once

#include "common/result.h"
#include "db/sqlite.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorv::db {

// What the devices view's recorder row takes from the `devices` table; the live fields of a
// connected recorder are the user interface's.
struct DeviceRow {
    std::string mac;
    std::string alias;  // empty when NULL
    std::int32_t model_number = 0;
    std::int32_t connection = 0;  // 0 when NULL

    bool operator==(const DeviceRow&) const = default;
};

// One whole `devices` row, as kept across a database import.
struct DeviceRecord {
    std::string mac;
    std::optional<std::string> alias;
    std::optional<std::string> server_auth;
    std::optional<std::int64_t> model_number;
    std::optional<std::int64_t> connection;

    bool operator==(const DeviceRecord&) const = default;
};

// The recorder rows as read, and the error that ended the read before the last row, if any.
struct DeviceRows {
    std::vector<DeviceRow> rows;
    std::optional<Error> stopped{};
};

// Every recorder, newest first. A NULL model number (older files) reads as 0, unknown, with a
// warning (unless `log_unknown_models` is false); a NULL MAC fails the whole read. A failure while
// stepping is logged and ends the list with the rows read so far, stopped by it.
Result<DeviceRows> load_devices(Database& conn, bool log_unknown_models = true);

// Every recorder row whole, in table order.
Result<std::vector<DeviceRecord>> list_devices_full(Database& conn);

// Writes the records back: a MAC that exists is updated, a new one inserted. The first error ends the list.
Status save_device(Database& conn, const std::vector<DeviceRecord>& records);

}  // namespace quorv::db
