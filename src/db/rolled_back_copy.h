#pragma once

#include "db/private_folder.h"
#include "db/store_failure.h"

#include <filesystem>
#include <variant>

namespace quorv::db {

// A copy of a chosen file and of the journal beside it in which the write that the program writing
// the file never finished is rolled back, as that program's next opening would have done, and with
// the -wal beside it, if there is one, read after that as SQLite reads it; the chosen files are only
// read. The copy lives in a folder of its own that only the user may
// open, removed with everything in it when the copy is dropped.
class RolledBackCopy {
public:
    // Copies the pair into a new private folder in `parent` and rolls the write back there. The
    // copy, or the failure, logged: the pair changed while it was copied (told as held by another
    // program), or the copy could not be written or rolled back (told with `parent` and the fault:
    // no room, no right to write, the disk failing).
    static std::variant<RolledBackCopy, ImportFailure> make(const std::filesystem::path& chosen,
                                                            const std::filesystem::path& parent);

    const std::filesystem::path& file() const { return file_; }

private:
    RolledBackCopy(PrivateFolder folder, std::filesystem::path file)
        : folder_(std::move(folder)), file_(std::move(file)) {}

    PrivateFolder folder_;
    std::filesystem::path file_;
};

}  // namespace quorv::db
