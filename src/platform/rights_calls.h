#pragma once

#include "platform/temporary_files.h"

#include <filesystem>
#include <sys/acl.h>
#include <sys/types.h>

namespace quorv::platform {

// The calls through which a placed file's rights are read and given (kept_permissions.h): the
// system's, unless a test puts its own in their place to act out a file system without ACLs or a
// folder where no probe file can be made.
struct RightsCalls {
    acl_t (*acl_get_fd)(int fd) = ::acl_get_fd;
    acl_t (*acl_get_file)(const char* path, acl_type_t type) = ::acl_get_file;
    int (*acl_set_fd)(int fd, acl_t acl) = ::acl_set_fd;
    // The empty file that shows what a plain create gets beside a target (create_beside).
    TemporaryFile (*create_probe)(const std::filesystem::path& target, mode_t mode) = create_beside;
};

// The calls in use. A test that changes them puts RightsCalls{} back before it ends, while no
// other thread places a file.
RightsCalls& rights_calls();

}  // namespace quorv::platform
