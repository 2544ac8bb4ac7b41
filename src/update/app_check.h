#pragma once

#include "update/manifest.h"
#include "update/update_timings.h"
#include "update/update_results.h"

#include <optional>

namespace quorv::update {

// The running build's version, compared with the manifest's offer.
std::string_view running_version();

// Fetches the manifest, keeps it in `cache` on success and reports the offer or the failure.
void check_for_update(UpdateResults& results, std::optional<UpdateManifest>& cache, const UpdateTimings& timings);

}  // namespace quorv::update
