#include "usb/usb_frame.h"

#include <algorithm>

namespace quorv::usb {

std::array<std::uint8_t, 4> address_bytes_be(std::uint32_t address) {
    return {static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
            static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
}

UsbFrame command_frame(std::uint8_t command, std::initializer_list<std::uint8_t> parameters) {
    UsbFrame frame{};
    frame[1] = command;
    std::copy(parameters.begin(), parameters.end(), frame.begin() + 2);
    return frame;
}

UsbFrame read_frame(std::uint32_t address, std::uint8_t length) {
    const auto a = address_bytes_be(address);
    return command_frame(usb_command::kRead, {0x0B, a[0], a[1], a[2], a[3], length});
}

UsbFrame savebuffer_frame(std::uint32_t address) {
    const auto a = address_bytes_be(address);
    return command_frame(usb_command::kSaveBuffer, {0x06, a[0], a[1], a[2], a[3]});
}

UsbFrame fillbuffer_frame(std::span<const std::uint8_t> data) {
    const auto n = std::min(data.size(), kFillBufferMax);
    UsbFrame frame = command_frame(usb_command::kFillBuffer, {static_cast<std::uint8_t>(n + 2)});
    std::copy_n(data.begin(), n, frame.begin() + 3);
    return frame;
}

UsbFrame nvs_read_frame(std::uint8_t slot, std::uint8_t max_length) {
    return command_frame(usb_command::kNvsRead, {slot, max_length});
}

UsbFrame nvs_write_frame(std::uint8_t slot, std::span<const std::uint8_t> value) {
    const auto n = std::min(value.size(), kNvsValueMax);
    UsbFrame frame = command_frame(usb_command::kNvsWrite, {static_cast<std::uint8_t>(n + 1), slot});
    std::copy_n(value.begin(), n, frame.begin() + 4);
    return frame;
}

}  // namespace quorv::usb
