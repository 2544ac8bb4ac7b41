#include "platform/file_failure.h"

#include <cerrno>
#include <cstring>

namespace quorv::platform {

FileFailureKind file_failure_kind(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOENT:
        case ENOTDIR:
            return FileFailureKind::FolderNotWritable;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileFailureKind::DiskFull;
        case ENAMETOOLONG:
            return FileFailureKind::NameTooLong;
        case EEXIST:
        case EISDIR:
        case ENOTEMPTY:
        case EBUSY:
        case ETXTBSY:
            return FileFailureKind::CannotReplace;
        default:
            return FileFailureKind::Other;
    }
}

FileFailure file_failure(int error) { return {file_failure_kind(error), error == 0 ? std::string() : std::strerror(error)}; }

}  // namespace quorv::platform
