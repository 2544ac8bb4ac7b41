#include "usb/exchange.h"

#include "common/log.h"
#include "usb/byte_dump.h"
#include "usb/debug_text.h"
#include "usb/link_io.h"

#include <thread>

namespace quorv::usb {
namespace {

constexpr int kWriteAttempts = 3;

Status attempt(RecorderHandle& handle, const UsbFrame& frame, UsbReply& reply) {
    reply.fill(0);
    const auto& t = handle.timings;
    if (SerialPort* port = handle.cdc()) {
        port->clear_input();
        if (auto written = cdc_write_with_retry(*port, cdc_bytes(frame), kWriteAttempts, t); !written)
            return written;
        return cdc_read_reply(*port, reply, LinkClock::now() + t.reply_timeout, t);
    }
    HidDevice& device = *handle.hid();
    if (auto sent = hid_send(device, frame, PendingInput::Discard); !sent) return sent;
    auto read = hid_read_reply(device, reply, LinkClock::now() + t.reply_timeout, t);
    if (!read) return Error{read.error().message};
    return {};
}

}  // namespace

std::optional<UsbReply> cmd_transceive(RecorderHandle& handle, const UsbFrame& frame, ReplyLogging logging) {
    if (!handle.cdc() && !handle.hid()) return std::nullopt;
    UsbReply reply{};
    auto first = attempt(handle, frame, reply);
    if (!first) {
        log::debug("[cmd_transceive] proba 1/2 nieudana (" + first.error().message + "), ponawiam po chwili");
        std::this_thread::sleep_for(handle.timings.transceive_retry_pause);
        if (!attempt(handle, frame, reply)) return std::nullopt;
    }
    if (handle.cdc() && logging == ReplyLogging::Dump)
        log_debug_with([&] { return "[cmd_transceive][CDC] RX: " + hex_list(reply); });
    return reply;
}

}  // namespace quorv::usb
