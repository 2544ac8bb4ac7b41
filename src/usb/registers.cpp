#include "usb/registers.h"

#include "usb/byte_dump.h"
#include "usb/debug_text.h"
#include "usb/link_io.h"

#include <algorithm>
#include <array>

namespace quorv::usb {
namespace {

constexpr std::size_t kCardOffset = 11;
constexpr std::size_t kCardLength = 5;
constexpr const char* kDeviceError = "Device Error";

std::span<const std::uint8_t> card_bytes(const RecorderRegisters& r) {
    return std::span<const std::uint8_t>(r).subspan(kCardOffset, kCardLength);
}

bool card_waiting(const RecorderRegisters& r) {
    const auto card = card_bytes(r);
    return std::any_of(card.begin(), card.end(), [](std::uint8_t b) { return b != 0; });
}

const std::array<std::uint8_t, kCardLength> kZeroCard{};

Result<RecorderRegisters> read_registers_hid(HidDevice& device, const LinkTimings& t) {
    RecorderRegisters registers{};
    const UsbFrame frame = read_frame(kRegisterBlock, 16);
    log_debug_with([&] { return "[read_registers][HID Old] TX READ @0x200000 len=16: " + hex_list(frame); });
    if (auto sent = hid_send(device, frame, PendingInput::Keep); !sent) return Error{sent.error().message};
    UsbReply reply{};
    auto read = hid_read_reply(device, reply, LinkClock::now() + t.reply_timeout, t);
    if (!read) return Error{read.error().message};
    const std::size_t n = std::min<std::size_t>(*read, reply.size());
    log_debug_with([&] {
        return "[read_registers][HID Old] RX " + std::to_string(*read) +
               " bytes: " + hex_list(std::span<const std::uint8_t>(reply.data(), n));
    });
    if (reply[0] == kReplyOk && *read > 16) std::copy_n(reply.begin() + 1, 16, registers.begin());
    if (card_waiting(registers)) {
        log_debug_with([&] { return "[read_registers][HID Old] RFID pending, clearing: " + hex_list(card_bytes(registers)); });
        if (auto cleared = reset_last_rfid(device, t); !cleared) return Error{cleared.error().message};
    }
    return registers;
}

Result<RecorderRegisters> read_registers_cdc(SerialPort& port, const LinkTimings& t) {
    RecorderRegisters registers{};
    const UsbFrame frame = read_frame(kRegisterBlock, 16);
    log_debug_with([&] { return "[read_registers][CDC] TX READ @0x200000 len=16: " + hex_list(cdc_bytes(frame)); });
    if (auto sent = cdc_send(port, frame, PendingInput::Discard); !sent) return Error{sent.error().message};
    UsbReply reply{};
    if (auto read = cdc_read_reply(port, reply, LinkClock::now() + t.reply_timeout, t); !read)
        return Error{read.error().message};
    log_debug_with([&] { return "[read_registers][CDC] RX: " + hex_list(reply); });
    if (reply[0] == kReplyOk) std::copy_n(reply.begin() + 1, 16, registers.begin());
    if (card_waiting(registers)) {
        log_debug_with([&] { return "[read_registers][CDC] RFID pending, clearing: " + hex_list(card_bytes(registers)); });
        if (auto cleared = reset_last_rfid_cdc(port, t); !cleared) return Error{cleared.error().message};
    }
    return registers;
}

}  // namespace

Result<RecorderRegisters> read_registers(RecorderHandle& handle) {
    if (HidDevice* device = handle.hid()) return read_registers_hid(*device, handle.timings);
    if (SerialPort* port = handle.cdc()) return read_registers_cdc(*port, handle.timings);
    return Error{kNoDeviceText};
}

bool mac_is_valid(std::span<const std::uint8_t, 6> mac) {
    const bool all_zero = std::all_of(mac.begin(), mac.end(), [](std::uint8_t b) { return b == 0x00; });
    const bool all_ff = std::all_of(mac.begin(), mac.end(), [](std::uint8_t b) { return b == 0xFF; });
    return !all_zero && !all_ff;
}

std::string card_number_text(const RecorderRegisters& registers) { return hex_digits(card_bytes(registers)); }

Status reset_last_rfid(HidDevice& device, const LinkTimings& t) {
    const UsbFrame fill = fillbuffer_frame(kZeroCard);
    log_debug_with([&] { return "[reset_last_rfid][HID] TX FILLBUFFER zeros @0x20000b: " + hex_list(fill); });
    if (auto sent = hid_send(device, fill, PendingInput::Keep); !sent) return sent;
    std::array<std::uint8_t, 65> ack{};
    auto read = hid_read_reply(device, ack, LinkClock::now() + t.reply_timeout, t);
    if (!read) return Error{read.error().message};
    log_debug_with([&] { return "[reset_last_rfid][HID] RX FILLBUFFER ack: " + hex_list(std::span(ack.data(), *read)); });
    if (ack[1] == kReplyRefused) {
        log::debug("[reset_last_rfid][HID] device error on FILLBUFFER, skipping SAVEBUFFER");
        return {};
    }
    const UsbFrame save = savebuffer_frame(kLastCardRegister);
    log_debug_with([&] { return "[reset_last_rfid][HID] TX SAVEBUFFER @0x20000b: " + hex_list(save); });
    if (auto sent = hid_send(device, save, PendingInput::Keep); !sent) return sent;
    ack.fill(0);
    read = hid_read_reply(device, ack, LinkClock::now() + t.reply_timeout, t);
    if (!read) return Error{read.error().message};
    log_debug_with([&] { return "[reset_last_rfid][HID] RX SAVEBUFFER ack: " + hex_list(std::span(ack.data(), *read)); });
    if (ack[1] == kReplyRefused) return Error{kDeviceError};
    return {};
}

Status reset_last_rfid_cdc(SerialPort& port, const LinkTimings& t) {
    const UsbFrame fill = fillbuffer_frame(kZeroCard);
    log_debug_with([&] { return "[reset_last_rfid_cdc][CDC] TX FILLBUFFER zeros @0x20000b: " + hex_list(cdc_bytes(fill)); });
    if (auto sent = cdc_send(port, fill, PendingInput::Keep); !sent) return sent;
    UsbReply ack{};
    if (auto read = cdc_read_reply(port, ack, LinkClock::now() + t.reply_timeout, t); !read) return read;
    log_debug_with([&] { return "[reset_last_rfid_cdc][CDC] RX FILLBUFFER ack: " + hex_list(ack); });
    if (ack[1] == kReplyRefused) return Error{kDeviceError};
    const UsbFrame save = savebuffer_frame(kLastCardRegister);
    log_debug_with([&] { return "[reset_last_rfid_cdc][CDC] TX SAVEBUFFER @0x20000b: " + hex_list(cdc_bytes(save)); });
    if (auto sent = cdc_send(port, save, PendingInput::Keep); !sent) return sent;
    ack.fill(0);
    if (auto read = cdc_read_reply(port, ack, LinkClock::now() + t.reply_timeout, t); !read) return read;
    log_debug_with([&] { return "[reset_last_rfid_cdc][CDC] RX SAVEBUFFER ack: " + hex_list(ack); });
    if (ack[1] == kReplyRefused) return Error{kDeviceError};
    return {};
}

}  // namespace quorv::usb
