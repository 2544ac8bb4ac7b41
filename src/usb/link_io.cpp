#include "usb/link_io.h"

#include "common/log.h"
#include "usb/recorder_ids.h"

#include <array>
#include <thread>

namespace quorv::usb {

std::unique_ptr<SerialPort> open_port(const std::string& name, const LinkTimings& timings) {
    std::string error;
    auto port = SerialPort::open(name, kCdcBaudRate, timings.port_timeout, error);
    if (!port) log::debug("Failed to open port: " + error);
    return port;
}

void drain_hid_input(HidDevice& device, std::size_t report_size) {
    std::array<std::uint8_t, 65> scratch{};
    std::string ignored;
    const std::span<std::uint8_t> buffer(scratch.data(), std::min(report_size, scratch.size()));
    while (device.read(buffer, std::chrono::milliseconds(0), ignored) > 0) {
    }
}

Result<std::size_t> hid_read_reply(HidDevice& device, std::span<std::uint8_t> buffer,
                                     LinkClock::time_point deadline, const LinkTimings& timings) {
    for (;;) {
        if (LinkClock::now() > deadline) return Error{kNoReplyText};
        std::string error;
        const int n = device.read(buffer, timings.read_slice, error);
        if (n < 0) return Error{error};
        if (n > 0 && buffer[0] != 0) return static_cast<std::size_t>(n);
    }
}

Status cdc_read_reply(SerialPort& port, UsbReply& buffer, LinkClock::time_point deadline,
                              const LinkTimings& timings) {
    port.set_timeout(timings.read_slice);
    for (;;) {
        if (LinkClock::now() > deadline) return Error{kNoReplyText};
        std::string error;
        switch (port.read_exact(buffer, error)) {
        case SerialPort::ReadStatus::Failed: return Error{error};
        case SerialPort::ReadStatus::TimedOut: continue;
        case SerialPort::ReadStatus::Ok:
            if (buffer[0] != 0) return {};
            break;
        }
    }
}

Status cdc_write_with_retry(SerialPort& port, std::span<const std::uint8_t> bytes, int attempts,
                                    const LinkTimings& timings) {
    std::string last_error;
    for (int k = 1; k <= attempts; ++k) {
        if (port.write_all(bytes, last_error)) return {};
        log::debug("[ota][CDC] write nieudany (proba " + std::to_string(k) + "/" + std::to_string(attempts) +
                   "): " + last_error);
        std::this_thread::sleep_for(timings.write_retry_pause_step * k);
    }
    return Error{last_error};
}

Status cdc_send(SerialPort& port, const UsbFrame& frame, PendingInput pending) {
    if (pending == PendingInput::Discard) port.clear_input();
    std::string error;
    if (!port.write_all(cdc_bytes(frame), error)) return Error{error};
    return {};
}

Status hid_send(HidDevice& device, const UsbFrame& frame, PendingInput pending) {
    if (pending == PendingInput::Discard) drain_hid_input(device);
    std::string error;
    if (!device.write(frame, error)) return Error{error};
    return {};
}

}  // namespace quorv::usb
