#pragma once

#include "common/channel.h"
#include "usb/cdc_command.h"
#include "usb/hid_command.h"
#include "wifi/wifi_command.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace quorv::controller {

// How a recorder of a fetch run is reached: HID or CDC by its MAC, WiFi by its network address.
struct FetchLink {
    enum class Kind { Hid, Cdc, Wifi };
    Kind kind = Kind::Hid;
    std::string address;
};

// One recorder to read in a fetch run.
struct FetchTarget {
    FetchLink link;
    std::string mac;
    std::string label;  // device_label
    std::int32_t model_number = 0;
};

// The state of one fetch run; main thread only.
struct SharedUiState {
    std::optional<FetchTarget> current;
    std::deque<FetchTarget> queue;
    std::uint32_t fetched_events_total = 0;
    std::uint32_t fetch_device_count = 0;
};

// Sends the read-events command of one recorder to the thread of its link; a failed send is logged.
class FetchRoutine {
public:
    FetchRoutine(Sender<usb::HidCommand> hid, Sender<usb::CdcCommand> cdc, Sender<wifi::WifiCommand> wifi);

    void fetch_device_events(const FetchTarget& target) const;

private:
    Sender<usb::HidCommand> hid_;
    Sender<usb::CdcCommand> cdc_;
    Sender<wifi::WifiCommand> wifi_;
};

}  // namespace quorv::controller
