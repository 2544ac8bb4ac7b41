#include "usb/recorder_clock.h"

#include "common/log.h"
#include "usb/byte_dump.h"
#include "usb/debug_text.h"
#include "usb/link_io.h"

namespace quorv::usb {
namespace {

Status write_datetime_hid(HidDevice& device, const ClockPayload& payload, const LinkTimings& t) {
    const UsbFrame fill = fillbuffer_frame(payload);
    log_debug_with([&] { return "[write_datetime][HID Old] TX FILLBUFFER datetime: " + hex_list(fill); });
    if (auto sent = hid_send(device, fill, PendingInput::Discard); !sent) return sent;
    std::array<std::uint8_t, 65> ack{};
    auto read = hid_read_reply(device, ack, LinkClock::now() + t.reply_timeout, t);
    if (!read) return Error{read.error().message};
    log_debug_with([&] { return "[write_datetime][HID Old] RX FILLBUFFER ack: " + hex_list(ack); });
    if (ack[1] == kReplyRefused) {
        log::debug("[write_datetime][HID Old] device returned error on FILLBUFFER");
        return {};
    }
    const UsbFrame save = savebuffer_frame(kClockRegister);
    log_debug_with([&] { return "[write_datetime][HID Old] TX SAVEBUFFER @0x200002: " + hex_list(save); });
    if (auto sent = hid_send(device, save, PendingInput::Discard); !sent) return sent;
    ack.fill(0);
    read = hid_read_reply(device, ack, LinkClock::now() + t.reply_timeout, t);
    if (!read) return Error{read.error().message};
    log_debug_with([&] { return "[write_datetime][HID Old] RX SAVEBUFFER ack: " + hex_list(ack); });
    if (ack[1] == kReplyRefused) return Error{"Device Error"};
    return {};
}

// One CDC step of the clock write: `frame_name` is "FILLBUFFER" or "SAVEBUFFER".
Status clock_step_cdc(SerialPort& port, const UsbFrame& frame, const std::string& frame_name,
                              const LinkTimings& t) {
    if (auto sent = cdc_send(port, frame, PendingInput::Discard); !sent) {
        log::warn("[write_datetime][CDC] urządzenie odrzuciło zapis " + frame_name + " (błąd I/O): " + sent.error().message);
        return sent;
    }
    UsbReply ack{};
    if (auto read = cdc_read_reply(port, ack, LinkClock::now() + t.reply_timeout, t); !read) {
        log::warn("[write_datetime][CDC] brak odpowiedzi urządzenia na " + frame_name + ": " + read.error().message);
        return read;
    }
    log_debug_with([&] { return "[write_datetime][CDC] RX " + frame_name + " ack: " + hex_list(ack); });
    if (ack[1] == kReplyRefused) {
        log::warn("[write_datetime][CDC] urządzenie odrzuciło komendę " + frame_name + " (status 0xF1)");
        return Error{"Urządzenie odrzuciło zapis daty/czasu (" + frame_name + ")"};
    }
    return {};
}

Status write_datetime_cdc(SerialPort& port, const ClockPayload& payload, const LinkTimings& t) {
    const UsbFrame fill = fillbuffer_frame(payload);
    log_debug_with([&] { return "[write_datetime][CDC] TX FILLBUFFER datetime: " + hex_list(fill); });
    if (auto done = clock_step_cdc(port, fill, "FILLBUFFER", t); !done) return done;
    const UsbFrame save = savebuffer_frame(kClockRegister);
    log_debug_with([&] { return "[write_datetime][CDC] TX SAVEBUFFER @0x200002: " + hex_list(save); });
    return clock_step_cdc(port, save, "SAVEBUFFER", t);
}

}  // namespace

ClockPayload datetime_payload(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    const sys_seconds shifted = time + hours(1);
    const auto day = floor<days>(shifted);
    const year_month_day date{day};
    const hh_mm_ss clock{shifted - day};
    return {static_cast<std::uint8_t>(clock.seconds().count()),
            static_cast<std::uint8_t>(clock.minutes().count()),
            static_cast<std::uint8_t>(clock.hours().count()),
            static_cast<std::uint8_t>(static_cast<unsigned>(date.day())),
            static_cast<std::uint8_t>(static_cast<unsigned>(date.month())),
            static_cast<std::uint8_t>(static_cast<int>(date.year()) - 2000)};
}

Status write_datetime(RecorderHandle& handle, const ClockPayload& payload) {
    if (HidDevice* device = handle.hid()) return write_datetime_hid(*device, payload, handle.timings);
    if (SerialPort* port = handle.cdc()) return write_datetime_cdc(*port, payload, handle.timings);
    return Error{kNoDeviceText};
}

}  // namespace quorv::usb
