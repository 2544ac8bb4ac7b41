#pragma once

#include "common/result.h"
#include "platform/hid_backend.h"
#include "platform/serial_port.h"
#include "usb/recorder_handle.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace quorv::usb {

// The 16 registers from 0x200000 on; the last card is bytes 11 .. 15.
using RecorderRegisters = std::array<std::uint8_t, 16>;

// Reads the register block; a waiting card is cleared on the recorder (the returned
// bytes still hold it).
Result<RecorderRegisters> read_registers(RecorderHandle& handle);

// False for six 0x00 or six 0xFF bytes.
bool mac_is_valid(std::span<const std::uint8_t, 6> mac);

// Ten upper-case hex digits of the last-card registers; "0000000000" means none.
std::string card_number_text(const RecorderRegisters& registers);

// Clear the last-card registers (FILLBUFFER of five zeros, then SAVEBUFFER at 0x20000B).
Status reset_last_rfid(HidDevice& device, const LinkTimings& timings);
Status reset_last_rfid_cdc(SerialPort& port, const LinkTimings& timings);

}  // namespace quorv::usb
