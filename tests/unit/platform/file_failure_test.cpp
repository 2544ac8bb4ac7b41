// What the program can tell of a failed write from its errno.
#include "platform/file_failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace quorv::platform {
namespace {

TEST(FileFailure, TheErrnoOfAFailedWriteTellsItsKind) {
    using K = FileFailureKind;
    // Errors about the folder or its path share one kind, as do a full disk, a spent quota and a
    // file grown too large. 0, which is no error, falls under Other like EIO.
    const struct {
        int error;
        FileFailureKind kind;
    } cases[] = {
        {EACCES, K::FolderNotWritable}, {EPERM, K::FolderNotWritable},  {EROFS, K::FolderNotWritable},
        {ENOENT, K::FolderNotWritable}, {ENOTDIR, K::FolderNotWritable}, {ENOSPC, K::DiskFull},
        {EDQUOT, K::DiskFull},          {EFBIG, K::DiskFull},            {ENAMETOOLONG, K::NameTooLong},
        {EISDIR, K::CannotReplace},     {EEXIST, K::CannotReplace},      {EBUSY, K::CannotReplace},
        {EIO, K::Other},                {0, K::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(file_failure_kind(c.error), c.kind);
    }
    // Compares the C library's own wording, so it relies on untranslated messages.
    EXPECT_EQ(file_failure(ENOTDIR), (FileFailure{K::FolderNotWritable, "Not a directory"})) << "with the system's text";
    // Without an error the text is empty, not the system's text for 0.
    EXPECT_EQ(file_failure(0).system_text, "");
}

}  // namespace
}  // namespace quorv::platform
