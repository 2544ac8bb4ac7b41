#pragma once

#include "platform/file_failure.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorv::platform {

// Why `target` may not be replaced: a file stands there that is read-only (no write permission
// bits, or none for this process) and is left alone (CannotReplace); nothing when it may.
std::optional<FileFailure> refused_replacement(const std::filesystem::path& target);

// Flushes the whole file `temporary`, written beside `target`, to the disk and renames it over the
// target; `temporary` is removed when either fails, and the target keeps what it held.
std::optional<FileFailure> move_into_place(const std::filesystem::path& temporary, const std::filesystem::path& target);

// Writes `content` to a temporary file in the target's folder and renames it over the target,
// so the target holds either its old or its new content, never a part. A read-only target is
// left alone (refused_replacement).
std::optional<FileFailure> write_file_replacing(const std::filesystem::path& target, std::string_view content);

}  // namespace quorv::platform
