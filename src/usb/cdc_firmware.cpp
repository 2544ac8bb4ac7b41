#include "usb/cdc_firmware.h"

#include "usb/cdc_port_access.h"
#include "usb/firmware_upload.h"
#include "usb/link_io.h"

#include <algorithm>
#include <vector>

namespace quorv::usb {

void run_firmware_update(const CdcLink& link, CdcThreadState& state, cdc_command::FirmwareUpdate command) {
    const auto port_name = port_of_identity(state, command.mac);
    const auto entry = port_name ? state.open_ports.find(*port_name) : state.open_ports.end();
    if (entry == state.open_ports.end()) {
        // The user follows the upload in a popup that only a result closes.
        link.results.ota_failed(command.mac, std::string("Blad podczas aktualizacji: ") + kNoDeviceText);
        return;
    }
    RecorderHandle handle = cdc_handle(std::move(entry->second), link.timings);
    state.open_ports.erase(entry);

    const std::string& mac = command.mac;
    const FirmwareUploadReporter reporter{
        [&] { link.results.ota_started(mac); },
        [&](int percent) { link.results.ota_percent(mac, percent); },
        [&] { link.results.ota_written(mac); },
        [&](const std::string& message) { link.results.ota_failed(mac, message); },
    };
    if (cdc_firmware_update(handle, command.image, reporter)) {
        state.port_identities.erase(*port_name);
        state.known_identities.insert(mac);
        handle = RecorderHandle{};  // closes the port: the recorder restarts on its new firmware
        state.reboot_waits[mac] = RebootWait{std::chrono::steady_clock::now(), command.version};
        return;
    }
    if (auto* cdc = std::get_if<Cdc>(&handle.link); cdc && cdc->port) state.open_ports[*port_name] = std::move(cdc->port);
}

void reboot_tick(const CdcLink& link, CdcThreadState& state, std::chrono::steady_clock::time_point now) {
    const auto& schedule = link.schedule;
    std::vector<std::string> finished;
    for (const auto& [mac, wait] : state.reboot_waits) {
        const auto elapsed = now - wait.start;
        if (elapsed >= schedule.reboot_finish) {
            finished.push_back(mac);
            continue;
        }
        const auto steps = static_cast<int>(elapsed / schedule.reboot_step);
        link.results.reboot_percent(mac, std::min(steps * 20, 80));
    }
    for (const auto& mac : finished) {
        const auto version = state.reboot_waits[mac].version;
        state.reboot_waits.erase(mac);
        link.results.reboot_done(mac, version);
    }
}

}  // namespace quorv::usb
