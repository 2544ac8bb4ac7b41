#include "usb/wifi_settings.h"

#include "common/log.h"
#include "usb/byte_dump.h"
#include "usb/exchange.h"
#include "usb/nvs_value.h"
#include "usb/utf8_text.h"

#include <algorithm>
#include <array>

namespace quorv::usb {
namespace {

constexpr std::size_t kStatusSsidMax = 58;
constexpr std::size_t kScanSsidMax = 32;

bool is_wifi_capable(const RecorderHandle& handle) { return handle.cdc() != nullptr; }

// Reads one slot into `buffer`; false after logging when the slot cannot be read.
bool read_wifi_slot(RecorderHandle& handle, std::uint8_t slot, std::array<std::uint8_t, kNvsValueMax>& buffer) {
    const bool secret = slot == kWifiPasswordSlot;
    const auto reply = cmd_transceive(handle, nvs_read_frame(slot, kNvsValueMax),
                                      secret ? ReplyLogging::Hide : ReplyLogging::Dump);
    if (!reply) return false;
    if ((*reply)[0] != kReplyOk) {
        log::error("[read_wifi_data_usb] unexpected response for slot " + std::to_string(slot) + ": " +
                   (secret ? hex_byte((*reply)[0]) : hex_list(*reply)));
        return false;
    }
    const std::size_t n = (*reply)[1];
    if (n > kNvsValueMax) {
        log::error("[read_wifi_data_usb] invalid length for slot " + std::to_string(slot) + ": " + std::to_string(n));
        return false;
    }
    std::copy_n(reply->begin() + 2, n, buffer.begin());
    return true;
}

struct ScanEntry {
    std::int8_t signal;
    std::string ssid;
};

}  // namespace

std::optional<UsbWifiStatus> wifi_status(RecorderHandle& handle) {
    if (!is_wifi_capable(handle)) return std::nullopt;
    const auto reply = cmd_transceive(handle, command_frame(usb_command::kWifiStatus, {0x01}));
    if (!reply) return std::nullopt;
    if ((*reply)[0] != kReplyOk) {
        log::debug("[wifi_status] unexpected response byte[0]=" + hex_byte((*reply)[0]));
        return std::nullopt;
    }
    const std::size_t n = std::min<std::size_t>((*reply)[5], kStatusSsidMax);
    return UsbWifiStatus{(*reply)[4] == 1, nvs_value_text(std::span<const std::uint8_t>(reply->data() + 6, n))};
}

std::optional<StoredWifiData> read_wifi_data_usb(RecorderHandle& handle) {
    if (!is_wifi_capable(handle)) return std::nullopt;
    std::array<std::uint8_t, kNvsValueMax> ssid{}, password{};
    if (!read_wifi_slot(handle, kWifiSsidSlot, ssid) || !read_wifi_slot(handle, kWifiPasswordSlot, password))
        return std::nullopt;
    return StoredWifiData{nvs_value_text(ssid), nvs_value_text(password)};
}

WifiSaveOutcome save_wifi_network_usb(RecorderHandle& handle, std::string_view ssid, std::string_view password) {
    if (!is_wifi_capable(handle)) {
        log::debug("[save_wifi_network_usb] pomijam — stare urządzenie nie obsługuje Wi-Fi");
        return WifiSaveOutcome::NotSupported;
    }
    if (ssid.size() > kNvsValueMax || password.size() > kNvsValueMax) return WifiSaveOutcome::TooLong;
    const std::pair<std::uint8_t, std::string_view> writes[] = {{kWifiSsidSlot, ssid}, {kWifiPasswordSlot, password}};
    for (const auto& [slot, value] : writes) {
        const auto logging = slot == kWifiPasswordSlot ? ReplyLogging::Hide : ReplyLogging::Dump;
        if (!cmd_transceive(handle, nvs_write_frame(slot, as_bytes_view(value)), logging))
            log::error("[save_wifi_network_usb] write failed for slot " + std::to_string(slot));
    }
    return WifiSaveOutcome::Sent;
}

std::vector<std::string> scan_wifi_networks_usb(RecorderHandle& handle) {
    if (!is_wifi_capable(handle)) return {};
    const auto start = cmd_transceive(handle, command_frame(usb_command::kWifiScan, {0x00}));
    if (!start) {
        log::debug("[scan_wifi_networks_usb] brak odpowiedzi na ramkę START");
        return {};
    }
    if ((*start)[0] != kReplyOk) {
        log::debug("[scan_wifi_networks_usb] skan nieudany byte[0]=" + hex_byte((*start)[0]));
        return {};
    }
    const unsigned count = (*start)[1];
    log::debug("[scan_wifi_networks_usb] znaleziono " + std::to_string(count) + " sieci");
    std::vector<ScanEntry> entries;
    for (unsigned i = 0; i < count; ++i) {
        const auto reply =
            cmd_transceive(handle, command_frame(usb_command::kWifiScan, {0x01, static_cast<std::uint8_t>(i)}));
        if (!reply || (*reply)[0] != kReplyOk) break;
        const std::size_t n = std::min<std::size_t>((*reply)[4], kScanSsidMax);
        std::string ssid = utf8_lossy(std::span<const std::uint8_t>(reply->data() + 5, n));
        if (ssid.empty()) continue;
        if (std::any_of(entries.begin(), entries.end(), [&](const ScanEntry& e) { return e.ssid == ssid; })) continue;
        entries.push_back({static_cast<std::int8_t>((*reply)[2]), std::move(ssid)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ScanEntry& a, const ScanEntry& b) { return a.signal > b.signal; });
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (auto& e : entries) names.push_back(std::move(e.ssid));
    return names;
}

bool wifi_reset_usb(RecorderHandle& handle) {
    if (!is_wifi_capable(handle)) return false;
    const auto reply = cmd_transceive(handle, command_frame(usb_command::kWifiReset));
    return reply && (*reply)[0] == kReplyOk && (*reply)[1] == 0x01;
}

void clear_device_password_usb(RecorderHandle& handle) {
    if (!is_wifi_capable(handle)) return;
    if (cmd_transceive(handle, nvs_write_frame(kDevicePasswordSlot, {})))
        log::debug("[clear_device_password_usb] wyczyszczono hasło rejestratora (NVS slot 3)");
    else
        log::error("[clear_device_password_usb] nie udało się wyczyścić hasła rejestratora (NVS slot 3)");
}

}  // namespace quorv::usb
