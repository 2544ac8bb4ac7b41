#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

// The program's temporary files: written in their target's folder and renamed onto it, so a
// cut-off write never leaves part of a file under the target's name.
namespace quorv::platform {

// A name in `target`'s folder that no other call of this process gives and that is short whatever
// the target's own name: ".quorv-" + process id + "-" + a counter + ".tmp".
std::filesystem::path temporary_path_beside(const std::filesystem::path& target);

// Whether `file_name` has the form temporary_path_beside gives, or the form earlier versions gave
// (the target's name before ".quorv-<process id>-<n>.tmp"), or is the journal, -wal or -shm file
// SQLite keeps beside a file of such a name.
bool is_temporary_name(std::string_view file_name);

// An empty temporary file just made beside a target, open for writing; on failure `fd` is -1 and
// `error` the errno.
struct TemporaryFile {
    int fd = -1;
    std::filesystem::path path;
    int error = 0;
};

// Makes an empty file under a name of temporary_path_beside (passing over names in use, links
// among them), readable and writable by its owner alone: it gets the permissions it keeps only
// once it is complete (replace_with_temporary).
TemporaryFile create_temporary_beside(const std::filesystem::path& target);

// create_temporary_beside with `mode` asked for instead: the file gets what a plain create of
// that mode gets in the folder (the umask, or the folder's default ACL).
TemporaryFile create_beside(const std::filesystem::path& target, mode_t mode);

// A new empty folder in `parent` under a name of temporary_path_beside, which only its owner may
// open (0700 whatever the umask; a default ACL of `parent` gives no one else a way in); on failure
// `path` is empty and `error` the errno.
struct TemporaryFolder {
    std::filesystem::path path;
    int error = 0;
};
TemporaryFolder create_private_folder(const std::filesystem::path& parent);

struct TemporarySweep {
    std::vector<std::filesystem::path> removed;
    std::vector<std::filesystem::path> removed_folders;
    std::vector<std::pair<std::filesystem::path, std::string>> failed;  // with the system's error text
    std::vector<std::pair<std::filesystem::path, std::string>> failed_folders;
};

// Removes the files of `folder` that have a temporary name and were last written before `before`,
// and the folders of such a name (create_private_folder) last changed before it, with everything
// in them; nothing in other subfolders. A folder that does not exist gives nothing.
TemporarySweep remove_temporary_files(const std::filesystem::path& folder, std::filesystem::file_time_type before);

}  // namespace quorv::platform
