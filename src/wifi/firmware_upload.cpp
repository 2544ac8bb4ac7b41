#include "wifi/firmware_upload.h"

#include "common/log.h"
#include "wifi/endpoints.h"
#include "wifi/recorder_names.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

namespace quorv::wifi {
namespace {

void fail(WifiResults& results, const std::string& device, const std::string& message) {
    log::error(message);
    results.ota_failed(device, message);
}

// Reboot percent: 20 per fifth of the wait gone by, at most 80.
void wait_for_restart(const LinkTimings& timings, const std::string& device, WifiResults& results) {
    using clock = std::chrono::steady_clock;
    const auto started = clock::now();
    const auto step = std::max(timings.restart_wait / 5, std::chrono::milliseconds(1));
    while (true) {
        const auto elapsed = clock::now() - started;
        if (elapsed >= timings.restart_wait) break;
        std::this_thread::sleep_for(timings.restart_tick);
        const auto steps = static_cast<int>(elapsed / step);
        results.ota_reboot_progress(device, std::min(20 * steps, 80));
    }
}

}  // namespace

void wifi_ota_update(const HttpClient& client, const command::StartFirmwareUpdate& update, WifiResults& results) {
    const std::string url = base_url(update.address);
    const std::string& device = update.device;
    const std::string& image = update.image;
    results.ota_started(device);

    if (image.empty()) return fail(results, device, "Failed to start OTA: the firmware image is empty");
    if (image.size() > std::numeric_limits<std::uint32_t>::max())
        return fail(results, device, "Failed to start OTA: the firmware image is too large");
    const auto size = static_cast<std::uint32_t>(image.size());

    const auto start = post_ota_start(client, url, size, 0);
    if (!start) return fail(results, device, "Failed to start OTA: " + start.error().message);
    if (start->status != "ok") return fail(results, device, "OTA start rejected by device: " + start->status);
    log::info("WiFi OTA start OK \u2014 " + std::to_string(size) + " bytes to " + update.address);

    std::uint64_t offset = 0;
    int last_percent = -1;
    while (offset < image.size()) {
        const std::size_t length = std::min<std::uint64_t>(kOtaChunkSize, image.size() - offset);
        const auto reply = post_ota_data(client, url, image.substr(offset, length));
        const std::string at = "OTA data send error at " + std::to_string(offset) + " bytes: ";
        if (!reply) return fail(results, device, at + reply.error().message);
        // An acknowledgement of nothing would resend the chunk for ever; one of more than was
        // sent would skip data the recorder never got.
        if (reply->received == 0 || reply->received > length)
            return fail(results, device,
                        at + "the recorder acknowledged " + std::to_string(reply->received) + " of " +
                            std::to_string(length) + " bytes");
        offset += reply->received;
        const int percent = static_cast<int>(offset * 100 / image.size());
        if (percent != last_percent) {
            last_percent = percent;
            results.ota_write_progress(device, percent);
        }
        log::debug("WiFi OTA: " + std::to_string(offset) + "/" + std::to_string(image.size()) + " bytes (" +
                   std::to_string(percent) + "%)");
    }
    log::info("WiFi OTA data transfer complete: " + std::to_string(offset) + " bytes sent to " + update.address);
    results.ota_written(device);

    wait_for_restart(client.timings(), device, results);
    results.ota_done(device, update.from_server == 1 ? std::optional<std::uint32_t>(update.version) : std::nullopt);
}

}  // namespace quorv::wifi
