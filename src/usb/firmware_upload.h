#pragma once

#include "common/result.h"
#include "platform/serial_port.h"
#include "usb/recorder_handle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace quorv::usb {

// Where an upload reports its stages (the CDC thread posts them to the recorder's row).
struct FirmwareUploadReporter {
    std::function<void()> started;
    std::function<void(int percent)> progress;
    std::function<void()> written;
    std::function<void(const std::string& message)> failed;
};

// All OTA_DATA frames of an image, 64 bytes each, back to back: floor(L / 62) + 1 frames,
// the last carrying L mod 62 bytes.
std::vector<std::uint8_t> ota_frame_plan(std::span<const std::uint8_t> image);

// Uploads the image to a CDC recorder; true when every byte was sent.
bool cdc_firmware_update(RecorderHandle& handle, std::span<const std::uint8_t> image,
                         const FirmwareUploadReporter& reporter);

Status run_ota_cdc_with_timeout(SerialPort& port, std::span<const std::uint8_t> image,
                                        const FirmwareUploadReporter& reporter, const LinkTimings& timings);
Status run_ota_cdc(SerialPort& port, std::span<const std::uint8_t> image,
                           const FirmwareUploadReporter& reporter, const LinkTimings& timings);
// True when the recorder accepted the upload.
Result<bool> start_ota_update_cdc(SerialPort& port, std::span<const std::uint8_t> image, const LinkTimings& timings);
// The number of image bytes sent plus `offset`.
Result<std::size_t> send_ota_data_cdc(SerialPort& port, std::span<const std::uint8_t> image, std::size_t offset,
                                        const FirmwareUploadReporter& reporter, const LinkTimings& timings);

}  // namespace quorv::usb
