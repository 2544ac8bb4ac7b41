#include "update/app_check.h"

#include "update/manifest_fetch.h"
#include "update/versions.h"

namespace quorv::update {

std::string_view running_version() { return QUORV_VERSION; }

void check_for_update(UpdateResults& results, std::optional<UpdateManifest>& cache, const UpdateTimings& timings) {
    results.check_started();
    auto fetched = fetch_manifest(timings);
    if (auto* error = std::get_if<FetchError>(&fetched)) {
        results.check_failed("Nie udalo sie sprawdzic aktualizacji: " + error->text);
        return;
    }
    auto& manifest = std::get<UpdateManifest>(fetched);
    const AppUpdateInfo offer = app_entry(manifest);
    const bool newer = is_newer_version(offer.version, running_version());
    const bool dev_build = manifest.app_debug.has_value();
    cache = std::move(manifest);
    const auto size = static_cast<std::int32_t>(static_cast<std::uint32_t>(offer.file_size_bytes));
    results.check_result(newer, offer.version, offer.release_notes, size, dev_build);
}

}  // namespace quorv::update
