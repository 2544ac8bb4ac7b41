#pragma once

#include "common/result.h"
#include "platform/hid_backend.h"
#include "platform/serial_port.h"
#include "usb/link_timings.h"
#include "usb/usb_frame.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace quorv::usb {

using LinkClock = std::chrono::steady_clock;

inline constexpr const char* kNoReplyText = "Brak odpowiedzi urządzenia (timeout)";
inline constexpr const char* kNoDeviceText = "No device connected";

// Opens a recorder's serial port at 1,000,000 baud with the port time-out; logs the failure.
std::unique_ptr<SerialPort> open_port(const std::string& name, const LinkTimings& timings = {});

// Discards every input report already waiting.
void drain_hid_input(HidDevice& device, std::size_t report_size = 64);

// Waits for a report whose first byte is non-zero; returns the number of bytes read.
Result<std::size_t> hid_read_reply(HidDevice& device, std::span<std::uint8_t> buffer,
                                     LinkClock::time_point deadline, const LinkTimings& timings);

// Waits for a 64-byte block whose first byte is non-zero.
Status cdc_read_reply(SerialPort& port, UsbReply& buffer, LinkClock::time_point deadline,
                              const LinkTimings& timings);

// Writes all bytes, up to `attempts` times; attempt k pauses k x 150 ms after failing.
Status cdc_write_with_retry(SerialPort& port, std::span<const std::uint8_t> bytes, int attempts,
                                    const LinkTimings& timings);

// Whether pending input is thrown away before a frame is written.
enum class PendingInput { Keep, Discard };

// Writes the frame once (bytes 1 .. 64 on CDC, all 65 on HID).
Status cdc_send(SerialPort& port, const UsbFrame& frame, PendingInput pending);
Status hid_send(HidDevice& device, const UsbFrame& frame, PendingInput pending);

}  // namespace quorv::usb
