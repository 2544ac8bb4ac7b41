#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace quorv::usb {

// A command frame in its 65-byte form: byte 0 is the HID report id (always 0), the
// 64 frame bytes follow. A HID link writes all 65; a CDC link writes bytes 1 .. 64.
using UsbFrame = std::array<std::uint8_t, 65>;

// A recorder's reply.
using UsbReply = std::array<std::uint8_t, 64>;

namespace usb_command {
inline constexpr std::uint8_t kRead = 0xFC;
inline constexpr std::uint8_t kSaveBuffer = 0xFD;
inline constexpr std::uint8_t kFillBuffer = 0xFE;
inline constexpr std::uint8_t kNvsWrite = 0xF9;
inline constexpr std::uint8_t kNvsRead = 0xF5;
inline constexpr std::uint8_t kEraseFlash = 0xBB;
inline constexpr std::uint8_t kWifiStatus = 0xF8;
inline constexpr std::uint8_t kWifiScan = 0xF4;
inline constexpr std::uint8_t kWifiReset = 0xF2;
inline constexpr std::uint8_t kOtaStart = 0xFA;
inline constexpr std::uint8_t kOtaData = 0xFB;
}  // namespace usb_command

inline constexpr std::uint8_t kReplyOk = 0xF0;
inline constexpr std::uint8_t kReplyRefused = 0xF1;
inline constexpr std::uint8_t kErasedByte = 0xFF;

// Register addresses.
inline constexpr std::uint32_t kRegisterBlock = 0x200000;
inline constexpr std::uint32_t kClockRegister = 0x200002;
inline constexpr std::uint32_t kLastCardRegister = 0x20000B;
inline constexpr std::uint32_t kMacRegister = 0x200013;

// Non-volatile slots.
inline constexpr std::uint8_t kAliasSlot = 0;
inline constexpr std::uint8_t kWifiSsidSlot = 1;
inline constexpr std::uint8_t kWifiPasswordSlot = 2;
inline constexpr std::uint8_t kDevicePasswordSlot = 3;
inline constexpr std::size_t kNvsValueMax = 60;

inline constexpr std::size_t kFillBufferMax = 62;

std::array<std::uint8_t, 4> address_bytes_be(std::uint32_t address);

// A frame with the command byte and the given parameter bytes after it; the rest zero.
UsbFrame command_frame(std::uint8_t command, std::initializer_list<std::uint8_t> parameters = {});

UsbFrame read_frame(std::uint32_t address, std::uint8_t length);
UsbFrame savebuffer_frame(std::uint32_t address);
// At most kFillBufferMax data bytes are taken.
UsbFrame fillbuffer_frame(std::span<const std::uint8_t> data);
UsbFrame nvs_read_frame(std::uint8_t slot, std::uint8_t max_length);
// Keeps the first kNvsValueMax bytes of `value`.
UsbFrame nvs_write_frame(std::uint8_t slot, std::span<const std::uint8_t> value);

// The 64 bytes a CDC link writes.
inline std::span<const std::uint8_t, 64> cdc_bytes(const UsbFrame& frame) {
    return std::span<const std::uint8_t, 65>(frame).subspan<1, 64>();
}

}  // namespace quorv::usb
