#pragma once

#include "platform/file_failure.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorv::platform {

// Why `target` may not be replaced, when a file stands there: its folder takes no new file (told
// as a new name there is told), or the file is read-only (no write permission bits, or none for
// this process; CannotReplace) and is left alone. Nothing when it may be replaced.
std::optional<FileFailure> refused_replacement(const std::filesystem::path& target);

// Flushes the whole file `temporary`, written beside `target`, to the disk, and only then gives it
// the rights it keeps (keep_permissions_of: the bits, group and ACL of the file it replaces, or what
// its folder gives a new file) and renames it over the target. Returns the errno of the step that failed, after
// removing `temporary`; 0 once it is in place.
int replace_with_temporary(const std::filesystem::path& temporary, const std::filesystem::path& target);

// replace_with_temporary where no file may stand at `target`: fails (EEXIST) when one does.
int add_with_temporary(const std::filesystem::path& temporary, const std::filesystem::path& target);

// add_with_temporary for a copy of the file `original`: the placed file gets that file's permission
// bits, group and ACL (copy_permissions_of), so it is open to no one the original is not.
int add_copy_with_temporary(const std::filesystem::path& temporary, const std::filesystem::path& target,
                            const std::filesystem::path& original);

// Writes the bytes of the file `source` into `temporary`, an empty file of create_temporary_beside,
// which keeps its own permissions while it is written (a copy taking the source's would open it
// to others). Returns the errno of the step that failed, 0 once all is written.
int copy_into_temporary(const std::filesystem::path& source, const std::filesystem::path& temporary);

// Writes the bytes of the file `source` into a new file `target`, readable and writable by its owner
// alone; fails (EEXIST) where something stands under that name. Returns the errno of the step that
// failed, 0 once all is written.
int copy_into_new_file(const std::filesystem::path& source, const std::filesystem::path& target);

// replace_with_temporary, its failure told.
std::optional<FileFailure> move_into_place(const std::filesystem::path& temporary, const std::filesystem::path& target);

// Writes `content` to a temporary file in the target's folder and renames it over the target,
// so the target holds either its old or its new content, never a part. A file replaced keeps its
// permission bits, group and ACL, and a new one gets what its folder gives a new file, once the
// content is in; a read-only target is left alone (refused_replacement).
std::optional<FileFailure> write_file_replacing(const std::filesystem::path& target, std::string_view content);

}  // namespace quorv::platform
