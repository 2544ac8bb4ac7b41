#pragma once

#include <string>

namespace quorv::platform {

// Why a file was not written, as far as the program can tell it to the user.
enum class FileFailureKind {
    Other,             // none of the below: only the system's text tells
    FolderNotWritable, // no file can be made in the target's folder (missing, not a folder, no rights)
    DiskFull,
    NameTooLong,
    CannotReplace,     // a file stands under the target's name and cannot be replaced
    ProtectedTarget,   // the target is the live database or the import safety copy
};

// A failed write: its kind and the system's (or the library's) own text.
struct FileFailure {
    FileFailureKind kind = FileFailureKind::Other;
    std::string system_text;

    bool operator==(const FileFailure&) const = default;
};

// The kind of a write that failed with `error` (an errno value).
FileFailureKind file_failure_kind(int error);
// The failure of a write that failed with `error`: its kind and the system's text.
FileFailure file_failure(int error);

}  // namespace quorv::platform
