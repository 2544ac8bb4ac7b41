/*
 * Asks with the effective ids, as an open would, and turns errors other than refusals, such as
 * ENOENT, into 0.
 */
#include "platform/write_access.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace quorv::platform {

int write_refusal(const std::filesystem::path& file) {
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0) return 0;
    const int error = errno;
    return error == EACCES || error == EPERM || error == EROFS ? error : 0;
}

}  // namespace quorv::platform
