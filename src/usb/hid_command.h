#pragma once

#include <chrono>
#include <string>
#include <variant>

namespace quorv::usb {

namespace hid_command {

// `mac` is the recorder's key as the devices view shows it ("K512", "K513-2", ...).
struct ReadEvents {
    std::string mac;
};
struct SetDateTime {
    std::string mac;
    std::chrono::sys_seconds time;  // UTC; the clock payload adds its own hour
};
struct EraseFlash {
    std::string mac;
};

}  // namespace hid_command

// The commands of the HID recorder thread.
using HidCommand = std::variant<hid_command::ReadEvents, hid_command::SetDateTime, hid_command::EraseFlash>;

}  // namespace quorv::usb
