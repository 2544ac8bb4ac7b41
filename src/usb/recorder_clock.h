#pragma once

#include "common/result.h"
#include "usb/recorder_handle.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace quorv::usb {

// Second, minute, hour, day, month, year - 2000.
using ClockPayload = std::array<std::uint8_t, 6>;

// The clock bytes of `time` plus one hour (carried into day, month and year).
ClockPayload datetime_payload(std::chrono::sys_seconds time);

// Sets the recorder clock: FILLBUFFER with the six bytes, then SAVEBUFFER at 0x200002.
Status write_datetime(RecorderHandle& handle, const ClockPayload& payload);

}  // namespace quorv::usb
