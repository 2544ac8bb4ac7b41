#pragma once

#include "common/result.h"
#include "db/device_rows.h"
#include "db/sqlite.h"

#include <cstdint>
#include <string_view>

namespace quorv::db {

// The connection code of a recorder found on the network.
inline constexpr std::uint32_t kNetworkConnection = 3;

// Creates the recorder row when missing, then follows the reported model (0 keeps the stored one)
// and raises the connection code. A network report sets the model only where none is stored, so a
// peer cannot change a known recorder's model. Returns true when any row changed.
Result<bool> upsert_device(Database& conn, std::string_view mac, std::uint32_t model_number,
                           std::uint32_t connection);

// Whether upsert_device would change nothing for a recorder stored as `stored` (null: not stored).
bool upsert_changes_nothing(const DeviceRow* stored, std::uint32_t model_number, std::uint32_t connection);

// An empty alias is stored as the empty text.
Status set_device_alias(Database& conn, std::string_view mac, std::string_view alias);

// Deleting the row also deletes the events read from that recorder.
Status delete_device(Database& conn, std::string_view mac);

}  // namespace quorv::db
