#pragma once

#include "update/manifest.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorv::update {

// Reads a whole body as an update manifest: repeated keys, floats or signs for integers, values
// out of range, null for a required key and any text after the value are faults. The first
// fault's description goes to `fault`.
std::optional<UpdateManifest> read_manifest(std::string_view body, std::string& fault);

}  // namespace quorv::update
