#pragma once

#include "platform/file_failure.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace quorv::platform {

// Writes `content` to a temporary file in the target's folder and renames it over the target,
// so the target holds either its old or its new content, never a part. A target that exists
// but is read-only (no write permission bits, or none for this process) is left alone (CannotReplace).
std::optional<FileFailure> write_file_replacing(const std::filesystem::path& target, std::string_view content);

}  // namespace quorv::platform
