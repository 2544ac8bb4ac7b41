#pragma once

#include "records/fetched_event.h"
#include "wifi/firmware_check_macs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorv::wifi {

// A recorder that answered its discovery probe.
struct FoundRecorder {
    std::string mac;
    std::string firmware_text;  // "1.0.{sw_version}"
    int model = 0;
    std::uint8_t sw_version = 0;
};

// Where the WiFi thread hands its results. Called on the WiFi thread (and on discovery's
// probe threads for device_found); an implementation posts them to the user interface and
// must not block.
class WifiResults {
public:
    virtual ~WifiResults() = default;

    virtual void device_found(const FoundRecorder& recorder, std::shared_ptr<FirmwareCheckMacs> checked) = 0;
    virtual void discovery_done(std::vector<std::string> macs) = 0;

    virtual void events_count(std::size_t count) = 0;
    virtual void events(std::string mac, std::vector<FetchedEvent> rows) = 0;
    virtual void fetch_failed() = 0;

    // WiFi readings name their recorder: one for another recorder than the WiFi form's is dropped.
    virtual void wifi_status(std::string mac, std::string ssid, bool connected) = 0;
    virtual void wifi_status_failed(std::string mac) = 0;
    virtual void networks(std::string mac, std::vector<std::string> ssids) = 0;
    virtual void time_sync(std::string mac, bool success) = 0;
    // The outcome of alias save `save` (SetAlias).
    virtual void alias_result(std::string mac, std::string alias, bool success, std::int32_t save) = 0;

    virtual void ota_started(std::string mac) = 0;
    virtual void ota_write_progress(std::string mac, int percent) = 0;
    virtual void ota_written(std::string mac) = 0;
    virtual void ota_reboot_progress(std::string mac, int percent) = 0;
    // `version`: the image's build number when it came from the update server.
    virtual void ota_done(std::string mac, std::optional<std::uint32_t> version) = 0;
    virtual void ota_failed(std::string mac, std::string error) = 0;
};

}  // namespace quorv::wifi
