#pragma once

#include <string_view>

namespace quorv::update {

// A manifest's `rel_path` is allowed when, split at "/" and "\", it is neither empty, absolute
// nor a drive path ("x:"), and has no empty, "." or ".." part.
bool rel_path_allowed(std::string_view rel_path);

}  // namespace quorv::update
