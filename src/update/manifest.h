#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorv::update {

// One application build of the update manifest.
struct AppUpdateInfo {
    std::string version;
    std::string download_url;
    std::string checksum_sha256;
    std::uint64_t file_size_bytes = 0;
    std::string release_notes;

    bool operator==(const AppUpdateInfo&) const = default;
};

// One recorder firmware image.
struct FirmwareInfo {
    std::uint8_t version = 0;
    std::string download_url;
    std::string checksum_sha256;
    std::uint64_t file_size_bytes = 0;
    std::string release_notes;

    bool operator==(const FirmwareInfo&) const = default;
};

struct FirmwareManifest {
    std::optional<FirmwareInfo> k512w;
    std::optional<FirmwareInfo> k513w;
    std::optional<FirmwareInfo> k512w_debug;
    std::optional<FirmwareInfo> k513w_debug;

    bool operator==(const FirmwareManifest&) const = default;
};

// A file an application update installs beside the executable.
struct AuxFileInfo {
    std::string rel_path;
    std::string download_url;
    std::string checksum_sha256;
    std::uint64_t file_size_bytes = 0;

    bool operator==(const AuxFileInfo&) const = default;
};

struct UpdateManifest {
    AppUpdateInfo app;
    std::optional<AppUpdateInfo> app_debug;
    std::optional<FirmwareManifest> firmware;
    std::optional<std::vector<AuxFileInfo>> files;

    bool operator==(const UpdateManifest&) const = default;
};

}  // namespace quorv::update
