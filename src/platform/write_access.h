#pragma once

#include <filesystem>

namespace quorv::platform {

// Whether this process may write to an existing file in place, asked without opening it: 0 when it
// may, or when the system does not say; else the errno of the refusal (no right to write, a
// read-only file system, an immutable file).
int write_refusal(const std::filesystem::path& file);

}  // namespace quorv::platform
