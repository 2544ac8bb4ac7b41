#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quorv::update {

// "https://" + the build's update host, or QUORV_UPDATE_URL when set (no trailing "/").
std::string update_base_url();

// The base address + "/manifest.json".
std::string manifest_url();

// QUORV_CA_FILE: a CA certificate trusted besides the system roots.
std::optional<std::filesystem::path> extra_ca_file();

}  // namespace quorv::update
