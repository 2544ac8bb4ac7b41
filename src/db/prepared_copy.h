#pragma once

#include "db/device_rows.h"
#include "db/private_folder.h"
#include "db/sqlite.h"
#include "db/store_failure.h"

#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

namespace quorv::db {

// The file to import as a private copy beside the live database, for a file that needs work before
// the copy into the live database: the recorders kept from the live database written into it, and a
// rebuild of `cards` that an earlier version left unfinished finished in it. The copy into the live
// database then brings that work along, so no moment leaves the live file without the recorders, and
// a file whose rebuild cannot be finished is refused before the live file is touched. A copy SQLite
// makes of the file (reading a -wal beside it as it reads it), in a private folder, holding the
// file's own pages and no more: only `devices` is brought to its current form there, the rest of the
// opening (the event indexes among it) runs on the live file after the copy, as for a file copied as
// it is. The folder goes with it.
class PreparedCopy {
public:
    // The copy of `source`, the file to import of `chosen`, in a new private folder beside
    // `live_file`, in rollback mode, with an unfinished rebuild it holds finished (`chosen`, which
    // stands as it was, is the copy from before it), and `kept` written into it when given.
    // Otherwise the failure, logged: the copy not made (told as the chosen file held or damaged where
    // SQLite says so, else with its folder and its fault), the rebuild not finished, or the recorders
    // refused.
    static std::variant<PreparedCopy, ImportFailure> make(const std::filesystem::path& chosen, Database& source,
                                                          const std::filesystem::path& live_file,
                                                          const std::optional<std::vector<DeviceRecord>>& kept);

    Database& database() { return conn_; }

private:
    PreparedCopy(PrivateFolder folder, Database conn) : folder_(std::move(folder)), conn_(std::move(conn)) {}

    PrivateFolder folder_;
    Database conn_;  // closed before the folder is removed
};

}  // namespace quorv::db
