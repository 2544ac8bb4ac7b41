#pragma once

#include "platform/hid_backend.h"
#include "platform/serial_port.h"
#include "usb/link_timings.h"

#include <memory>
#include <string_view>
#include <variant>

namespace quorv::usb {

// An open HID recorder of the older family.
struct HidOld {
    std::unique_ptr<HidDevice> device;
};

// An open serial port of a CDC recorder.
struct Cdc {
    std::unique_ptr<SerialPort> port;
};

// No recorder.
struct Empty {};

// The open link to one recorder, owned by the thread of its link and lent to one
// operation at a time. Dropping it closes the device or port.
struct RecorderHandle {
    std::variant<HidOld, Cdc, Empty> link = Empty{};
    LinkTimings timings{};

    HidDevice* hid() const {
        const auto* h = std::get_if<HidOld>(&link);
        return h ? h->device.get() : nullptr;
    }
    SerialPort* cdc() const {
        const auto* c = std::get_if<Cdc>(&link);
        return c ? c->port.get() : nullptr;
    }
    // "[HID Old]", "[CDC]" or empty.
    std::string_view tag() const { return hid() ? "[HID Old]" : cdc() ? "[CDC]" : ""; }
};

inline RecorderHandle hid_handle(std::unique_ptr<HidDevice> device, LinkTimings timings = {}) {
    return {HidOld{std::move(device)}, timings};
}
inline RecorderHandle cdc_handle(std::unique_ptr<SerialPort> port, LinkTimings timings = {}) {
    return {Cdc{std::move(port)}, timings};
}

}  // namespace quorv::usb
