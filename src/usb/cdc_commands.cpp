#include "usb/cdc_commands.h"

#include "common/log.h"
#include "common/overloaded.h"
#include "usb/alias_erase.h"
#include "usb/cdc_firmware.h"
#include "usb/cdc_port_access.h"
#include "usb/event_download.h"
#include "usb/recorder_clock.h"
#include "usb/wifi_settings.h"

#include <thread>

namespace quorv::usb {
namespace {

// An operation that ran on a found recorder and reported success.
bool succeeded(const std::optional<bool>& outcome) { return outcome.value_or(false); }

void read_events(const CdcLink& link, CdcThreadState& state, const cdc_command::ReadEvents& c) {
    auto rows = with_cdc_port(state, c.mac, link.timings, [&](RecorderHandle& handle) {
        return download_events_cdc(*handle.cdc(), handle.timings,
                                   [&](std::size_t count) { link.results.fetched_count(count); });
    });
    if (!rows) {
        log::error("cdc ReadEvents: " + c.mac + " nie znaleziony");
        link.results.fetch_failed();
    } else if (!rows->ok()) {
        log::error("cdc ReadEvents failed for " + c.mac + ": " + rows->error().message);
        link.results.fetch_failed();
    } else if (!link.results.events(c.mac, std::move(rows->value()))) {
        log::error("cdc ReadEvents UI update error: event loop closed");
    }
}

void set_date_time(const CdcLink& link, CdcThreadState& state, const cdc_command::SetDateTime& c) {
    const auto payload = datetime_payload(c.time);
    const auto written = with_cdc_port(state, c.mac, link.timings,
                                       [&](RecorderHandle& handle) { return write_datetime(handle, payload); });
    if (!written)
        log::error("SetDateTime (" + c.mac + "): urządzenie nie znalezione (brak uchwytu na porcie)");
    else if (!written->ok())
        log::error("SetDateTime (" + c.mac + ") nie powiodło się: " + written->error().message);
    link.results.time_sync(c.mac, written && written->ok());
}

std::optional<UsbWifiStatus> read_wifi_status(const CdcLink& link, CdcThreadState& state, const std::string& mac) {
    return with_cdc_port(state, mac, link.timings, wifi_status).value_or(std::nullopt);
}

// Sends WifiStatus for the recorder to the CDC thread after each delay, from one short-lived thread per delay.
void start_wifi_status_timers(const CdcLink& link, const std::string& mac) {
    for (const auto delay : link.schedule.wifi_status_delays) {
        std::thread([self = link.self, mac, delay] {
            std::this_thread::sleep_for(delay);
            static_cast<void>(self.send(cdc_command::WifiStatus{mac}));  // none once the thread has ended
        }).detach();
    }
}

void set_wifi_network(const CdcLink& link, CdcThreadState& state, const cdc_command::SetWifiNetwork& c) {
    const auto outcome = with_cdc_port(state, c.mac, link.timings, [&](RecorderHandle& handle) {
        return save_wifi_network_usb(handle, c.ssid, c.password);
    });
    if (outcome == WifiSaveOutcome::TooLong) {
        log::error("SetWifiNetwork (" + c.mac + "): wartość dłuższa niż slot NVS");
        link.results.wifi_data_invalid();
        return;
    }
    link.results.wifi_status_after_save(c.mac, read_wifi_status(link, state, c.mac));
    start_wifi_status_timers(link, c.mac);
}

void scan_wifi_networks(const CdcLink& link, CdcThreadState& state, const cdc_command::ScanWifiNetworks& c) {
    auto ssids = with_cdc_port(state, c.mac, link.timings, scan_wifi_networks_usb).value_or(std::vector<std::string>{});
    log::debug("ScanWifiNetworks: " + std::to_string(ssids.size()) + " sieci");
    link.results.networks(c.mac, std::move(ssids));
}

void save_alias(const CdcLink& link, CdcThreadState& state, const cdc_command::SaveAlias& c) {
    const bool saved = succeeded(with_cdc_port(state, c.mac, link.timings,
                                               [&](RecorderHandle& handle) { return save_alias_usb(handle, c.alias); }));
    link.results.alias_result(c.mac, c.alias, saved, c.save);
}

void wifi_reset(const CdcLink& link, CdcThreadState& state, const cdc_command::WifiReset& c) {
    const bool reset = succeeded(with_cdc_port(state, c.mac, link.timings, wifi_reset_usb));
    if (reset) {
        with_cdc_port(state, c.mac, link.timings, [](RecorderHandle& handle) {
            clear_device_password_usb(handle);
            return true;
        });
    }
    link.results.wifi_reset_result(reset);
}

void erase_flash(const CdcLink& link, CdcThreadState& state, const cdc_command::EraseFlash& c) {
    link.results.erase_result(succeeded(with_cdc_port(state, c.mac, link.timings, erase_flash_usb)));
}

}  // namespace

void run_cdc_command(const CdcLink& link, CdcThreadState& state, CdcCommand command) {
    std::visit(Overloaded{
                   [&](const cdc_command::ReadEvents& c) { read_events(link, state, c); },
                   [&](const cdc_command::SetDateTime& c) { set_date_time(link, state, c); },
                   [&](const cdc_command::WifiStatus& c) { link.results.wifi_status(c.mac, read_wifi_status(link, state, c.mac)); },
                   [&](const cdc_command::SetWifiNetwork& c) { set_wifi_network(link, state, c); },
                   [&](const cdc_command::ScanWifiNetworks& c) { scan_wifi_networks(link, state, c); },
                   [&](const cdc_command::SaveAlias& c) { save_alias(link, state, c); },
                   [&](const cdc_command::WifiReset& c) { wifi_reset(link, state, c); },
                   [&](const cdc_command::EraseFlash& c) { erase_flash(link, state, c); },
                   [&](cdc_command::FirmwareUpdate& c) { run_firmware_update(link, state, std::move(c)); },
               },
               command);
}

}  // namespace quorv::usb
