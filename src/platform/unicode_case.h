#pragma once

#include <string>
#include <string_view>

namespace quorv::platform {

// Full Unicode lower-casing of a UTF-8 text.
std::string to_lower(std::string_view text);
// Full Unicode upper-casing of a UTF-8 text.
std::string to_upper(std::string_view text);

}  // namespace quorv::platform
