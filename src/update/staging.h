#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quorv::update {

// The private folder (0700, made with mkdtemp under the temporary folder) that holds this run's
// downloads; made at the first call, empty path when it cannot be made (`error` tells why).
std::filesystem::path staging_folder(std::string& error);

inline constexpr std::string_view staged_app_name = "app_update.exe";
inline constexpr std::string_view staged_app_partial_name = "app_update.exe.tmp";

// "app_update_aux_" + `rel_path` with every "/" and "\" made "_".
std::string staged_aux_name(std::string_view rel_path);

}  // namespace quorv::update
