#pragma once

#include <string_view>

namespace quorv::app {

// The program's version, also compared with the update manifest.
inline constexpr std::string_view app_version = QUORV_VERSION;

}  // namespace quorv::app
