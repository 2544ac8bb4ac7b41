#pragma once

#include "update/manifest.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorv::update {

// The dotted decimal parts of a version text; pieces that are not a plain number are dropped.
std::vector<std::uint32_t> parse_version(std::string_view text);

// True when `candidate` is newer than `current`: the first differing part decides, else the longer.
bool is_newer_version(std::string_view candidate, std::string_view current);

// The build the offer is judged on: the development build when the manifest has one.
const AppUpdateInfo& app_entry(const UpdateManifest& manifest);

}  // namespace quorv::update
