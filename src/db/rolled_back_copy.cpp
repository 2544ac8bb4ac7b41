#include "db/rolled_back_copy.h"

#include "common/log.h"
#include "db/chosen_file_check.h"
#include "db/sqlite.h"
#include "platform/atomic_file.h"

#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

namespace quorv::db {

namespace fs = std::filesystem;
using Step = ImportFailure::Step;

namespace {

fs::path journal_of(const fs::path& file) { return file.string() + "-journal"; }
fs::path wal_of(const fs::path& file) { return file.string() + "-wal"; }

// What tells that a file was written or replaced.
struct FileState {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileState& other) const {
        const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return device == other.device && inode == other.inode && size == other.size &&
               same(modified, other.modified) && same(changed, other.changed);
    }
};

// Nothing when there is no such file.
std::optional<FileState> state_of(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return FileState{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// The file and what SQLite reads with it: the journal, and the -wal where there is one.
struct PairState {
    std::optional<FileState> file;
    std::optional<FileState> journal;
    std::optional<FileState> wal;
    bool operator==(const PairState&) const = default;
};

PairState pair_state(const fs::path& chosen) {
    return {state_of(chosen), state_of(journal_of(chosen)), state_of(wal_of(chosen))};
}

Error error_of_errno(int error) { return Error{std::strerror(error), error}; }

ImportFailure not_rolled_back(const fs::path& chosen, const fs::path& folder, const Error& error) {
    log::error("Błąd wycofania niedokończonego zapisu na kopii wybranego pliku " + chosen.string() + ": " +
               error.message);
    return ImportFailure{store_failure(error), Step::private_copy, folder.string()};
}

// Rolls the journal beside `copy` back into it: the first read of a connection that may write does.
// SQLite's error when the journal is still there afterwards; a read that fails on what the rolled-back
// file holds is left to the check.
std::optional<Error> roll_back(const fs::path& copy) {
    std::optional<Error> read_error;
    {
        auto db = Database::open(copy);
        if (!db) return db.error();
        auto read = db->prepare("SELECT COUNT(*) FROM sqlite_master");
        const auto row = read ? read->step() : Result<bool>(read.error());
        if (!row) read_error = row.error();
    }
    std::error_code error;
    if (!fs::exists(journal_of(copy), error) && !error) return std::nullopt;
    return read_error.value_or(Error{"dziennik nie został wycofany"});
}

}  // namespace

std::variant<RolledBackCopy, ImportFailure> RolledBackCopy::make(const fs::path& chosen, const fs::path& parent) {
    // SQLite keeps the journal of a file reached through a link beside the file the link leads to.
    std::error_code error;
    fs::path file = fs::canonical(chosen, error);
    if (error) file = chosen;
    const PairState before = pair_state(file);
    log::info("Obok wybranego pliku " + chosen.string() +
              " jest dziennik niedokończonego zapisu: wycofuję ten zapis na prywatnej kopii pliku");
    auto folder = PrivateFolder::create(parent);
    if (!folder) return chosen_not_copied(chosen, parent, folder.error(), Step::private_copy);
    const fs::path copied = folder->path() / file.filename();
    RolledBackCopy copy(std::move(*folder), copied);
    // A -wal is read once the journal is rolled back, as SQLite reads the chosen file.
    std::vector<std::pair<fs::path, fs::path>> copies{{file, copy.file_}, {journal_of(file), journal_of(copy.file_)}};
    if (before.wal) copies.emplace_back(wal_of(file), wal_of(copy.file_));
    int copy_error = 0;
    for (const auto& [from, to] : copies)
        if ((copy_error = platform::copy_into_new_file(from, to))) break;
    // A program that opened the file meanwhile rolled the write back itself, or wrote on.
    if (!before.journal || pair_state(file) != before)
        return chosen_held(chosen, Error{"plik lub jego dziennik zmienił się podczas kopiowania"});
    if (copy_error) return chosen_not_copied(chosen, parent, error_of_errno(copy_error), Step::private_copy);
    if (auto failed = roll_back(copy.file_)) return not_rolled_back(chosen, parent, *failed);
    log::info("Wycofano niedokończony zapis na kopii wybranego pliku " + chosen.string());
    return copy;
}

}  // namespace quorv::db
