#include "usb/alias_erase.h"

#include "common/log.h"
#include "usb/byte_dump.h"
#include "usb/debug_text.h"
#include "usb/exchange.h"
#include "usb/link_io.h"
#include "usb/nvs_value.h"
#include "usb/utf8_text.h"

namespace quorv::usb {

std::optional<std::string> read_alias_usb(RecorderHandle& handle) {
    if (!handle.cdc()) return std::nullopt;
    const auto reply = cmd_transceive(handle, nvs_read_frame(kAliasSlot, kNvsValueMax));
    if (!reply) return std::nullopt;
    if ((*reply)[0] != kReplyOk) {
        log_debug_with([&] { return "[read_alias_usb] unexpected response: " + hex_list(*reply); });
        return std::nullopt;
    }
    const std::size_t n = std::min<std::size_t>((*reply)[1], kNvsValueMax);
    return nvs_value_text(std::span<const std::uint8_t>(reply->data() + 2, n));
}

bool save_alias_usb(RecorderHandle& handle, std::string_view alias) {
    if (!handle.cdc()) {
        log::debug("[save_alias_usb] pomijam zapis aliasu — urządzenie nie jest CDC");
        return false;
    }
    const std::string_view stored = utf8_prefix(alias, kNvsValueMax);
    if (!cmd_transceive(handle, nvs_write_frame(kAliasSlot, as_bytes_view(stored)))) {
        log::error("[save_alias_usb] nie udało się zapisać aliasu w NVS");
        return false;
    }
    // Any reply ends the write, even a refusal: only the alias read back tells that it was stored.
    const auto read_back = read_alias_usb(handle);
    if (read_back != stored) {
        log::error("[save_alias_usb] rejestrator nie przyjął aliasu — odczytano " +
                   (read_back ? "'" + *read_back + "'" : std::string("brak odpowiedzi")));
        return false;
    }
    log::debug("[save_alias_usb] zapisano alias '" + std::string(alias) + "' w NVS (slot 0)");
    return true;
}

bool erase_flash_usb(RecorderHandle& handle) {
    const UsbFrame frame = command_frame(usb_command::kEraseFlash);
    const auto& t = handle.timings;
    const auto deadline = LinkClock::now() + t.erase_timeout;
    UsbReply reply{};
    if (SerialPort* port = handle.cdc()) {
        if (!cdc_send(*port, frame, PendingInput::Keep)) return false;
        if (!cdc_read_reply(*port, reply, deadline, t)) return false;
    } else if (HidDevice* device = handle.hid()) {
        if (!hid_send(*device, frame, PendingInput::Keep)) return false;
        if (!hid_read_reply(*device, reply, deadline, t)) return false;
    } else {
        return false;
    }
    return reply[0] == kReplyOk;
}

}  // namespace quorv::usb
