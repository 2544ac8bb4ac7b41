/*
 * Gives out temporary names beside a target, creates files and folders under them, and later
 * sweeps leftovers. Names come from one process-wide counter, and both creators go on to the next
 * name when one is taken. is_temporary_name is the reading counterpart of temporary_path_beside:
 * the sweep deletes by its answer, so a change to the name pattern must be made in both.
 */
#include "platform/temporary_files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::platform {
namespace {

constexpr std::string_view kMark = ".quorv-";
constexpr std::string_view kSuffix = ".tmp";

// The empty check matters because all_of accepts an empty range, which would let "-5" pass as two
// numbers.
bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::filesystem::path temporary_path_beside(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name(kMark);
    name.append(std::to_string(::getpid())).append("-").append(std::to_string(counter.fetch_add(1)));
    name.append(kSuffix);
    return target.parent_path() / name;
}

bool is_temporary_name(std::string_view file_name) {
    // SQLite's files beside a database written under a temporary name are temporary with it.
    for (const std::string_view companion : {"-journal", "-wal", "-shm"})
        if (file_name.ends_with(companion)) {
            file_name.remove_suffix(companion.size());
            break;
        }
    if (!file_name.ends_with(kSuffix)) return false;
    file_name.remove_suffix(kSuffix.size());
    // The last mark counts, since the text before it may contain one too:
    // "a.quorv-b.quorv-12-0.tmp" leaves "12-0" to check.
    const auto mark = file_name.rfind(kMark);
    if (mark == std::string_view::npos) return false;
    const std::string_view numbers = file_name.substr(mark + kMark.size());
    const auto dash = numbers.find('-');
    // Splits at the first dash, so "12-3-4" fails: its second part "3-4" is not all digits.
    return dash != std::string_view::npos && all_digits(numbers.substr(0, dash)) && all_digits(numbers.substr(dash + 1));
}

TemporaryFile create_temporary_beside(const std::filesystem::path& target) {
    return create_beside(target, S_IRUSR | S_IWUSR);
}

TemporaryFile create_beside(const std::filesystem::path& target, mode_t mode) {
    TemporaryFile file;
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.path = temporary_path_beside(target);
        // O_EXCL fails on an existing name, even a dangling link, so a leftover from an earlier
        // process with the same id is passed over, not overwritten.
        file.fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (file.fd >= 0) {
            file.error = 0;
            return file;
        }
        file.error = errno;
        // Only a taken name is worth another try; a missing folder or refused access would not be
        // cured by a new name.
        if (file.error != EEXIST) break;
    }
    return file;
}

TemporaryFolder create_private_folder(const std::filesystem::path& parent) {
    TemporaryFolder folder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = temporary_path_beside(parent / "folder");  // a name in `parent`
        if (::mkdir(path.c_str(), S_IRWXU) == 0) {
            // The umask may have taken some of the owner's own bits.
            if (::chmod(path.c_str(), S_IRWXU) != 0) {
                // Kept before rmdir, which may overwrite errno.
                folder.error = errno;
                ::rmdir(path.c_str());
                return folder;
            }
            folder.path = path;
            folder.error = 0;
            return folder;
        }
        folder.error = errno;
        if (folder.error != EEXIST) break;
    }
    return folder;
}

TemporarySweep remove_temporary_files(const std::filesystem::path& folder, std::filesystem::file_time_type before) {
    TemporarySweep sweep;
    std::error_code listing;
    // An error while opening or advancing the listing ends the sweep with what was gathered so
    // far.
    for (std::filesystem::directory_iterator it(folder, listing), end; !listing && it != end; it.increment(listing)) {
        const auto& entry = *it;
        if (!is_temporary_name(entry.path().filename().string())) continue;
        std::error_code error;
        // Looks at the entry itself, so a symbolic link counts as neither file nor folder and
        // stays.
        const auto type = entry.symlink_status(error).type();
        const bool folder = type == std::filesystem::file_type::directory;
        if (error || (type != std::filesystem::file_type::regular && !folder)) continue;
        const auto written = entry.last_write_time(error);
        if (error || written >= before) continue;
        // Nothing removed and no error means the entry was already gone; it is then reported in no
        // list.
        const auto removed = std::filesystem::remove_all(entry.path(), error);
        if (error)
            (folder ? sweep.failed_folders : sweep.failed).emplace_back(entry.path(), error.message());
        else if (removed > 0)
            (folder ? sweep.removed_folders : sweep.removed).push_back(entry.path());
    }
    return sweep;
}

}  // namespace quorv::platform
