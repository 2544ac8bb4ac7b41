#include "update/manifest_fetch.h"

#include "common/log.h"
#include "update/https_get.h"
#include "update/manifest_reader.h"
#include "update/update_source.h"

namespace quorv::update {

std::variant<UpdateManifest, FetchError> fetch_manifest(const UpdateTimings& timings) {
    const std::string url = manifest_url();
    WholeBody answer = https_get_whole(url, timings.manifest, timings.manifest);
    if (answer.failure == GetFailure::Builder) return FetchError{answer.error};
    if (answer.failure == GetFailure::NoAnswer || answer.failure == GetFailure::Redirect) {
        log::warn("Błąd pobierania manifestu aktualizacji (" + url + "): " + answer.error);
        return FetchError{answer.error};
    }
    std::string fault;
    std::optional<UpdateManifest> manifest;
    if (answer.body) manifest = read_manifest(*answer.body, fault);
    if (!manifest) {
        const std::string text = "error decoding response body";
        log::warn("Błąd parsowania manifestu aktualizacji: " + text);
        return FetchError{text};
    }
    return std::move(*manifest);
}

}  // namespace quorv::update
