#pragma once

#include "update/firmware_links.h"
#include "update/manifest.h"
#include "update/update_timings.h"
#include "update/update_results.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace quorv::update {

// The number the check compares with: reported numbers up to 4 count one higher.
int effective_firmware_number(std::uint8_t reported);

// Model 512 and 513 take their development entry when present, else the release one.
std::optional<FirmwareInfo> firmware_entry_for_model(const UpdateManifest& manifest, int model);

// Tells the recorder's row whether newer firmware exists; fetches the manifest only when none is cached.
void check_firmware_for_device(UpdateResults& results, std::optional<UpdateManifest>& cache, const std::string& mac,
                               int model, std::uint8_t firmware, const UpdateTimings& timings);

// Downloads the model's image and hands it to the recorder's link (WiFi when `address` is set); a link
// whose thread has ended fails the update as a failed download does.
void download_firmware_for_device(UpdateResults& results, const UpdateManifest& manifest, const std::string& mac,
                                  int model, const std::optional<std::string>& address, const FirmwareLinks& links,
                                  const UpdateTimings& timings);

struct FirmwareImage {
    std::string bytes;
};
std::variant<FirmwareImage, std::string> download_firmware(const std::string& url, std::uint64_t expected_size,
                                                           const std::string& expected_digest, const std::string& mac,
                                                           UpdateResults& results, const UpdateTimings& timings);

}  // namespace quorv::update
