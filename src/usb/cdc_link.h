#pragma once

#include "common/channel.h"
#include "platform/serial_port.h"
#include "usb/cdc_command.h"
#include "usb/cdc_results.h"
#include "usb/link_timings.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorv::usb {

// The CDC thread's pace. The defaults are the recorders' real values; tests shrink them.
struct CdcSchedule {
    using ms = std::chrono::milliseconds;

    ms scan_interval{3000};
    ms reboot_scan_interval{500};  // while a recorder restarts after a firmware upload
    ms reboot_tick_interval{500};
    ms poll_interval{1000};
    ms idle_sleep{50};
    ms identify_wait{1000};        // after opening a new port, before the first request
    ms reboot_step{1000};          // the restart progress rises 20 per cent per step
    ms reboot_finish{5000};        // the restart counts as done after this long
    std::vector<ms> wifi_status_delays{ms(3000), ms(7000), ms(13000)};  // status readings after a WiFi save
};

// Asks the update thread to compare a recorder's firmware with the newest one; false when the send failed.
using CheckFirmware = std::function<bool(const std::string& mac, int model_number, std::uint8_t firmware_byte)>;

// The serial port names the scan treats as recorders.
using FindPorts = std::function<std::vector<std::string>()>;

// What the CDC thread's scan, poll and commands work with.
struct CdcLink {
    CdcResults& results;
    CheckFirmware check_firmware;         // empty: no update thread
    FindPorts find_ports;
    Sender<CdcCommand> self;              // the thread's own channel, for the WiFi status readings
    LinkTimings timings{};
    CdcSchedule schedule{};
};

// A recorder restarting after a firmware upload.
struct RebootWait {
    std::chrono::steady_clock::time_point start;
    std::optional<std::uint32_t> version;  // the version expected after the restart
};

// The CDC thread's own state; only the CDC thread touches it.
struct CdcThreadState {
    std::map<std::string, std::string> port_identities;              // port -> recorder identity
    std::map<std::string, std::unique_ptr<SerialPort>> open_ports;   // port -> its open serial port
    std::set<std::string> known_identities;                          // present at the last scan, plus pseudo MACs within their allowance
    std::map<std::string, std::uint32_t> miss_counts;                // pseudo MAC -> consecutive scans that missed it
    std::map<std::string, RebootWait> reboot_waits;                  // MAC -> its restart wait
};

}  // namespace quorv::usb
