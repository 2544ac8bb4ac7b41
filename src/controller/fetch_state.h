#pragma once

#include "common/channel.h"
#include "usb/cdc_command.h"
#include "usb/hid_command.h"
#include "wifi/wifi_command.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace quorv {
class AppWindow;
}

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
    std::int32_t events_total = 0;
    std::int32_t devices_total = 0;
    std::int32_t devices_refused = 0;  // recorders whose download the database stored none of
};

// Ends a run that cannot advance the way a failed read does, on a later turn of the UI thread.
void end_fetch_run_later(AppWindow& window);

// Starts the reading of one recorder: names it in the main window and sends the read-events
// command to the thread of its link. A failed send is logged and ends the run on a later turn.
class FetchRoutine {
public:
    FetchRoutine(Sender<usb::HidCommand> hid, Sender<usb::CdcCommand> cdc, Sender<wifi::WifiCommand> wifi);

    void fetch_device_events(AppWindow* window, const SharedUiState& state, const FetchTarget& target) const;

private:
    bool send(const FetchTarget& target) const;

    Sender<usb::HidCommand> hid_;
    Sender<usb::CdcCommand> cdc_;
    Sender<wifi::WifiCommand> wifi_;
};

}  // namespace quorv::controller
