#pragma once

#include <filesystem>

namespace quorv::platform {

// Gives the open file `fd` what it keeps once it is placed at `target`. Where a regular file stands
// there: that file's permission bits and access ACL, and its group where this process may give it
// that group. Where none does: what a plain create of 0666 gives a new file in that folder (the
// umask, or the folder's default ACL with its named entries and mask), read from an empty file made
// there under a temporary name and removed at once; where none can be made, told from the folder's
// default ACL (the bits under the umask where it has none), and the owner's bits alone where that
// cannot be read. A file system without ACLs gets the bits alone; one that keeps neither keeps its own.
void keep_permissions_of(const std::filesystem::path& target, int fd);

// Gives the open file `fd`, a copy of the file `original`, that file's permission bits, access ACL
// and group (where this process may give it that group), whatever its folder or the file it
// replaces would give; where `original` cannot be read, `fd` keeps its own.
void copy_permissions_of(const std::filesystem::path& original, int fd);

}  // namespace quorv::platform
