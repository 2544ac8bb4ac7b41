#include "usb/identity.h"

#include "common/log.h"
#include "usb/byte_dump.h"
#include "usb/debug_text.h"
#include "usb/link_io.h"
#include "usb/recorder_ids.h"
#include "usb/registers.h"

#include <thread>

namespace quorv::usb {
namespace {

std::string mac_key(std::span<const std::uint8_t, 6> mac) {
    std::string key;
    for (std::size_t i = 0; i < mac.size(); ++i) {
        if (i) key += ':';
        key += hex_digits(mac.subspan(i, 1));
    }
    return key;
}

std::optional<std::string> read_mac_hid(HidDevice& device, const LinkTimings& t) {
    const UsbFrame frame = read_frame(kRegisterBlock, 16);
    log_debug_with([&] { return "[read_mac][HID Old] TX READ @0x200000 len=16: " + hex_list(frame); });
    if (!hid_send(device, frame, PendingInput::Discard)) return std::nullopt;
    UsbReply reply{};
    auto n = hid_read_reply(device, reply, LinkClock::now() + t.reply_timeout, t);
    if (!n) return std::nullopt;
    log_debug_with([&] {
        return "[read_mac][HID Old] RX (" + std::to_string(*n) +
               " bajtów): " + hex_list(std::span<const std::uint8_t>(reply.data(), std::min<std::size_t>(*n, 64)));
    });
    if (reply[0] == kReplyOk && *n > 1) {
        if (reply[1] == 1) return "K512";
        if (reply[1] == 2) return "K513";
        log::debug("[read_mac][HID Old] unknown model byte: " + hex_byte(reply[1]));
        return std::nullopt;
    }
    log::debug("[read_mac][HID Old] niepoprawna odpowiedź byte[0]=" + hex_byte(reply[0]) + " n=" + std::to_string(*n));
    return std::nullopt;
}

std::optional<std::string> read_mac_cdc(SerialPort& port, const LinkTimings& t) {
    const UsbFrame frame = read_frame(kMacRegister, 6);
    log_debug_with([&] { return "[read_mac][CDC] TX READ @0x200013 len=6: " + hex_list(cdc_bytes(frame)); });
    if (!cdc_send(port, frame, PendingInput::Discard)) return std::nullopt;
    UsbReply reply{};
    if (!cdc_read_reply(port, reply, LinkClock::now() + t.reply_timeout, t)) return std::nullopt;
    log_debug_with([&] { return "[read_mac][CDC] RX: " + hex_list(reply); });
    if (reply[0] != kReplyOk) {
        log::debug("[read_mac][CDC] niepoprawna odpowiedź byte[0]=" + hex_byte(reply[0]));
        return std::nullopt;
    }
    const std::span<const std::uint8_t, 6> mac(reply.data() + 1, 6);
    if (!mac_is_valid(mac)) {
        log::debug("[read_mac][CDC] invalid/unsupported MAC in registers: " + hex_list(mac));
        return std::nullopt;
    }
    std::string key = mac_key(mac);
    log::debug("[read_mac][CDC] MAC: " + key);
    return key;
}

std::optional<int> cdc_model(std::uint8_t model_byte) {
    if (model_byte == 3 || model_byte == 5) return 512;
    if (model_byte == 4 || model_byte == 6) return 513;
    return std::nullopt;
}

}  // namespace

std::string firmware_text(std::uint8_t firmware_byte) {
    const int n = firmware_byte <= 4 ? firmware_byte + 1 : firmware_byte;
    return "1.0." + std::to_string(n);
}

std::optional<std::string> read_mac(RecorderHandle& handle) {
    if (HidDevice* device = handle.hid()) return read_mac_hid(*device, handle.timings);
    if (SerialPort* port = handle.cdc()) return read_mac_cdc(*port, handle.timings);
    return std::nullopt;
}

std::optional<HidFirmwareInfo> get_firmware_version(RecorderHandle& handle) {
    HidDevice* device = handle.hid();
    if (!device) return std::nullopt;
    const auto& t = handle.timings;
    const UsbFrame frame = read_frame(kRegisterBlock, 16);
    log_debug_with([&] { return "[get_firmware_version][HID Old] TX READ @0x200000 len=16: " + hex_list(frame); });
    if (!hid_send(*device, frame, PendingInput::Keep)) return std::nullopt;
    UsbReply reply{};
    if (!hid_read_reply(*device, reply, LinkClock::now() + t.reply_timeout, t)) return std::nullopt;
    log_debug_with([&] { return "[get_firmware_version][HID Old] RX: " + hex_list(reply); });
    if (reply[0] != kReplyOk) {
        log::debug("[get_firmware_version][HID Old] unexpected response byte[0]=" + hex_byte(reply[0]));
        return std::nullopt;
    }
    log::debug("[get_firmware_version][HID Old] version byte: " + std::to_string(reply[2]));
    return HidFirmwareInfo{reply[2], reply[1]};
}

std::optional<UsbModelInfo> get_model_and_firmware(RecorderHandle& handle) {
    SerialPort* port = handle.cdc();
    if (!port) return std::nullopt;
    const auto& t = handle.timings;
    const UsbFrame frame = read_frame(kRegisterBlock, 16);
    log_debug_with([&] { return "[get_model_and_firmware][CDC] TX READ @0x200000 len=16: " + hex_list(cdc_bytes(frame)); });
    if (!cdc_send(*port, frame, PendingInput::Discard)) return std::nullopt;
    UsbReply reply{};
    if (!cdc_read_reply(*port, reply, LinkClock::now() + t.reply_timeout, t)) return std::nullopt;
    log_debug_with([&] { return "[get_model_and_firmware][CDC] RX: " + hex_list(reply); });
    if (reply[0] != kReplyOk) {
        log::debug("[get_model_and_firmware][CDC] unexpected response byte[0]=" + hex_byte(reply[0]));
        return std::nullopt;
    }
    UsbModelInfo info{cdc_model(reply[1]), reply[2]};
    if (!info.model) log::debug("[get_model_and_firmware][CDC] unknown model byte: " + hex_byte(reply[1]));
    log::debug("[get_model_and_firmware][CDC] model=" + (info.model ? std::to_string(*info.model) : std::string("brak")) +
               " fw=" + std::to_string(info.firmware_byte));
    return info;
}

std::vector<HidRecorderInfo> hid_identify_device(HidBackend& backend, const LinkTimings& timings) {
    std::vector<HidRecorderInfo> found;
    for (const HidDeviceInfo& entry : backend.enumerate(kHidRecorderVendor, kHidRecorderProduct)) {
        std::string error;
        auto device = backend.open(entry.path, error);
        if (!device) {
            log::info("[hid_scan] open_device failed: " + error);
            continue;
        }
        std::this_thread::sleep_for(timings.hid_settle);
        drain_hid_input(*device, 65);
        RecorderHandle handle = hid_handle(std::move(device), timings);
        const auto mac = read_mac(handle);
        if (!mac) {
            log::info("[hid_scan] read_mac=None, path=" + entry.path);
            continue;
        }
        HidRecorderInfo info;
        info.path = entry.path;
        info.mac = *mac;
        info.model = *mac == "K512" ? 512 : *mac == "K513" ? 513 : 0;
        if (const auto version = get_firmware_version(handle)) {
            info.firmware = version->firmware_byte;
            info.firmware_text = firmware_text(version->firmware_byte);
        }
        found.push_back(std::move(info));
    }
    return found;
}

std::optional<std::string> hid_path_for_mac(const HidDeviceTable& devices, const std::string& mac) {
    for (const auto& [path, key] : devices)
        if (key == mac) return path;
    return std::nullopt;
}

}  // namespace quorv::usb
