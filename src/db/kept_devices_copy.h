#pragma once

#include "db/device_rows.h"
#include "db/private_folder.h"
#include "db/sqlite.h"
#include "db/store_failure.h"

#include <filesystem>
#include <variant>
#include <vector>

namespace quorv::db {

// The file to import with the recorders kept from the live database already in it, so that the copy
// into the live database brings them along and no moment leaves the live file without them. A copy
// SQLite makes of the file (reading a -wal beside it as it reads it) in a private folder, opened
// with every opening step so that the recorders meet the current schema, the recorders written
// there; the folder goes with it.
class KeptDevicesCopy {
public:
    // The copy of `source`, the file to import of `chosen`, in a new private folder in `parent`, with
    // `kept` written into it; the opening's repairs keep their copy of what they change beside
    // `live_file`, as when they repair the live database. Otherwise the failure, logged: the copy
    // not made (told as the chosen file held or damaged where SQLite says so, else with `parent` and
    // its fault), or the recorders refused.
    static std::variant<KeptDevicesCopy, ImportFailure> make(const std::filesystem::path& chosen, Database& source,
                                                             const std::filesystem::path& parent,
                                                             const std::filesystem::path& live_file,
                                                             const std::vector<DeviceRecord>& kept);

    Database& database() { return conn_; }

private:
    KeptDevicesCopy(PrivateFolder folder, Database conn) : folder_(std::move(folder)), conn_(std::move(conn)) {}

    PrivateFolder folder_;
    Database conn_;  // closed before the folder is removed
};

}  // namespace quorv::db
