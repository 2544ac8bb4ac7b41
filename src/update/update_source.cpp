#include "update/update_source.h"

#include <cstdlib>

#ifndef QUORV_UPDATE_HOST
#error "QUORV_UPDATE_HOST comes from the build (CMake cache value)"
#endif

namespace quorv::update {

std::string update_base_url() {
    if (const char* url = std::getenv("QUORV_UPDATE_URL"); url && *url) {
        std::string base(url);
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base;
    }
    return std::string("https://").append(QUORV_UPDATE_HOST);
}

std::string manifest_url() { return update_base_url() + "/manifest.json"; }

std::optional<std::filesystem::path> extra_ca_file() {
    if (const char* file = std::getenv("QUORV_CA_FILE"); file && *file) return std::filesystem::path(file);
    return std::nullopt;
}

}  // namespace quorv::update
