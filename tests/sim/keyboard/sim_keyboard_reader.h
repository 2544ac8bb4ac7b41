#pragma once

#include "sim/usb/sim_hid_backend.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quorv::sim {

// The desktop reader's two HID interfaces (0xFFFF:0x0035, interfaces 0 and 1) behind a
// SimHidBackend: interface 1 answers the status request with settable flags (byte 13) and
// format (byte 17), which turn correct on the exact configuration write unless told not to.
class SimKeyboardReader {
public:
    // One thing done to the reader, with its time: "open 0", "open 1", "set" (with the bytes
    // sent), "get 1" or "get 2".
    struct Event {
        std::chrono::steady_clock::time_point at;
        std::string what;
        std::vector<std::uint8_t> bytes;
    };

    // Faults, each off until set.
    struct Faults {
        bool refuse_open = false;
        bool refuse_set = false;
        bool refuse_get = false;
        bool refuse_confirm_read = false;  // the ID 2 read after a write
        bool gone_after_request = false;   // unplugged right after the status request
        bool keep_format_on_write = false; // the write is accepted but changes nothing
    };

    SimKeyboardReader();

    // Lists both interfaces under `prefix` + "0" and "1"; interface 1 after `vendor_after`, or
    // never when it is empty.
    void attach(SimHidBackend& backend, const std::string& prefix,
                std::optional<std::chrono::milliseconds> vendor_after = std::chrono::milliseconds(0));

    void set_status(std::uint8_t flags, std::uint8_t format);
    void set_faults(Faults faults);
    std::vector<Event> events() const;
    // Just the reports ("set", "get 1", "get 2"), without the openings.
    std::vector<Event> reports() const;

private:
    struct State;
    class Interface;
    std::shared_ptr<State> state_;
};

}  // namespace quorv::sim
