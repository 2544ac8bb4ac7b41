#pragma once

#include "records/fetched_event.h"
#include "usb/registers.h"
#include "usb/wifi_settings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorv::usb {

// Where the CDC thread hands its results. Called on the CDC thread; an implementation posts
// them to the user interface and never blocks.
class CdcResults {
public:
    virtual ~CdcResults() = default;

    // Scan. The new content of UiDevices.wifi_devices: the serial ports not identified yet.
    virtual void placeholder_rows(std::vector<std::string> ports) = 0;
    virtual void presence(std::vector<std::string> present, std::vector<std::string> lost) = 0;
    virtual void new_recorder(std::string mac, int model_number, int connection) = 0;
    virtual void version(std::string mac, int firmware_number, std::string firmware_text) = 0;
    // A recorder found again while it was restarting after a firmware upload.
    virtual void restart_detected(std::string mac, std::string firmware_text, int firmware_number) = 0;
    // The alias read from an arriving recorder; an empty one is not stored.
    virtual void alias_read(std::string mac, std::string alias) = 0;

    // Commands.
    virtual void time_sync(std::string mac, bool success) = 0;
    // WiFi readings name their recorder: one for another recorder than the WiFi form's is dropped.
    virtual void wifi_status(std::string mac, std::optional<UsbWifiStatus> status) = 0;
    virtual void wifi_status_after_save(std::string mac, std::optional<UsbWifiStatus> status) = 0;
    virtual void networks(std::string mac, std::vector<std::string> ssids) = 0;
    // The network was not written: a value does not fit its slot.
    virtual void wifi_data_invalid() = 0;
    // The outcome of alias save `save` (SaveAlias).
    virtual void alias_result(std::string mac, std::string alias, bool success, std::int32_t save) = 0;
    virtual void wifi_reset_result(bool success) = 0;
    virtual void erase_result(bool success) = 0;
    virtual void fetched_count(std::size_t count) = 0;
    // False when the result could not be handed on (the user interface has gone).
    virtual bool events(std::string mac, std::vector<FetchedEvent> rows) = 0;
    virtual void fetch_failed() = 0;

    // Firmware upload and the restart wait after it.
    virtual void ota_started(std::string mac) = 0;
    virtual void ota_percent(std::string mac, int percent) = 0;
    virtual void ota_written(std::string mac) = 0;
    virtual void ota_failed(std::string mac, std::string error) = 0;
    virtual void reboot_percent(std::string mac, int percent) = 0;
    virtual void reboot_done(std::string mac, std::optional<std::uint32_t> version) = 0;

    // The register block of one last-card poll.
    virtual void last_registers(std::string mac, RecorderRegisters registers) = 0;
};

}  // namespace quorv::usb
