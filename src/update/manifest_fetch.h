#pragma once

#include "update/manifest.h"
#include "update/update_timings.h"

#include <string>
#include <variant>

namespace quorv::update {

struct FetchError {
    std::string text;
};

// Fetches manifest_url() and reads it; logs its own warning on failure.
std::variant<UpdateManifest, FetchError> fetch_manifest(const UpdateTimings& timings);

}  // namespace quorv::update
