#include "usb/hid_operations.h"

#include "common/log.h"
#include "usb/alias_erase.h"
#include "usb/event_download.h"
#include "usb/hid_access.h"
#include "usb/recorder_ids.h"
#include "usb/registers.h"

#include <iterator>
#include <thread>

namespace quorv::usb {
namespace {

Result<std::vector<FetchedEvent>> download(HidLink& link, const HidThreadState& state, const std::string& mac,
                                             std::FILE* trace) {
    RecorderHandle handle = hid_open_by_mac(link.backend, state.port_identities, mac, link.timings);
    if (!handle.hid()) return Error{kHidRecorderMissingText};
    return download_events_hid(*handle.hid(), trace, link.timings,
                               [&](std::size_t count) { link.results.fetched_count(count); });
}

}  // namespace

void hid_read_events(HidLink& link, const HidThreadState& state, const std::string& mac, std::FILE* trace) {
    auto rows = download(link, state, mac, trace);
    if (!rows) {
        log::error("hid ReadEvents failed for " + mac + ": " + rows.error().message);
        link.results.fetch_failed();
        return;
    }
    if (!link.results.events(mac, std::move(*rows))) log::error("hid ReadEvents UI update error: event loop closed");
}

void hid_set_datetime(HidLink& link, const HidThreadState& state, const std::string& mac,
                      std::chrono::sys_seconds time) {
    const auto set = hid_sync_clock(mac, link.backend, state.port_identities, time, link.timings);
    if (!set) log::debug("hid SetDateTime failed for " + mac + ": " + set.error().message);
    link.results.time_sync(mac, set.ok());
}

void hid_erase_flash(HidLink& link, const HidThreadState& state, const std::string& mac) {
    RecorderHandle handle = hid_open_by_mac(link.backend, state.port_identities, mac, link.timings);
    const bool erased = handle.hid() && erase_flash_usb(handle);
    link.results.erase_result(erased);
}

void poll_last_rfid_hid(HidLink& link, HidThreadState& state) {
    const auto& table = state.port_identities;
    if (table.empty()) return;
    const std::size_t index = state.poll_cursor % table.size();
    state.poll_cursor = (index + 1) % table.size();
    const auto& [path, mac] = *std::next(table.begin(), static_cast<std::ptrdiff_t>(index));

    for (const HidDeviceInfo& entry : link.backend.enumerate(kHidRecorderVendor, kHidRecorderProduct)) {
        if (entry.path != path) continue;
        std::string error;
        auto device = link.backend.open(path, error);
        if (!device) return;
        std::this_thread::sleep_for(link.timings.hid_open_pause);
        RecorderHandle handle = hid_handle(std::move(device), link.timings);
        if (auto registers = read_registers(handle)) link.results.last_registers(mac, *registers);
        return;
    }
}

}  // namespace quorv::usb
