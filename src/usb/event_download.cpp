#include "usb/event_download.h"

#include "common/log.h"
#include "usb/byte_dump.h"
#include "usb/debug_text.h"
#include "usb/event_record.h"
#include "usb/link_io.h"
#include "usb/usb_frame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace quorv {
namespace {

constexpr std::uint8_t kCdcBlockLength = 48;
constexpr std::uint8_t kHidBlockLength = 32;
constexpr std::size_t kCdcReservedRows = 10'000;

// Collects at least 64 reply bytes before the deadline; a read error is waited out.
Expected<std::vector<std::uint8_t>> collect_cdc_block(SerialPort& port, LinkClock::time_point deadline,
                                                      const LinkTimings& t) {
    std::vector<std::uint8_t> collected;
    collected.reserve(128);
    std::array<std::uint8_t, 64> buffer{};
    while (collected.size() < buffer.size()) {
        const auto now = LinkClock::now();
        if (now >= deadline) return Failure{kNoReplyText};
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        std::string error;
        buffer.fill(0);
        const long n = port.read_some(buffer, std::max(wait, std::chrono::milliseconds(1)), error);
        if (n < 0) {
            std::this_thread::sleep_for(std::min(t.read_error_backoff, wait));
            continue;
        }
        if (n == 0) continue;
        collected.insert(collected.end(), buffer.begin(), buffer.begin() + n);
        log_debug_with([&] { return "Read: " + decimal_list(buffer); });
    }
    return collected;
}

bool all_zero(const std::vector<std::uint8_t>& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

bool write_trace(std::FILE* trace, const char* label, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string line = label + hex_list(bytes) + "\n";
    if (std::fputs(line.c_str(), trace) < 0 || std::fflush(trace) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

Expected<std::vector<FetchedEvent>> download_events_cdc(SerialPort& port, const LinkTimings& t,
                                                        const FetchedCountSink& on_count) {
    std::vector<FetchedEvent> rows;
    rows.reserve(kCdcReservedRows);
    std::uint32_t address = 0;
    const auto deadline = LinkClock::now() + t.download_timeout;
    for (;;) {
        if (LinkClock::now() > deadline) return Failure{kDownloadTimeoutText};
        const UsbFrame frame = read_frame(address, kCdcBlockLength);
        if (auto sent = cdc_send(port, frame, PendingInput::Discard); !sent) return Failure{sent.error()};
        log::debug("Wrote Command");
        auto collected = collect_cdc_block(port, LinkClock::now() + t.event_block_timeout, t);
        if (!collected) return Failure{collected.error()};
        const std::vector<std::uint8_t>& reply = *collected;
        if (all_zero(reply) || reply[0] == kReplyRefused) return rows;
        auto block = decode_cdc_event_block(std::span<const std::uint8_t, 64>(reply.data(), 64));
        rows.insert(rows.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        if (on_count) on_count(rows.size());
        address += kCdcBlockLength;
        if (reply[1] == kErasedByte) return rows;
        log_debug_with([&] { return "Send Buf: " + hex_list(frame); });
        log_debug_with([&] { return "Read buf: " + hex_list(reply); });
    }
}

Expected<std::vector<FetchedEvent>> download_events_hid(HidDevice& device, std::FILE* trace, const LinkTimings& t,
                                                        const FetchedCountSink& on_count) {
    std::vector<FetchedEvent> rows;
    std::uint32_t address = 0;
    const auto deadline = LinkClock::now() + t.download_timeout;
    for (;;) {
        if (LinkClock::now() > deadline) return Failure{kDownloadTimeoutText};
        const UsbFrame frame = read_frame(address, kHidBlockLength);
        UsbReply reply{};
        if (auto sent = hid_send(device, frame, PendingInput::Keep); !sent) return Failure{sent.error()};
        for (;;) {
            if (LinkClock::now() > deadline) return Failure{kNoReplyText};
            std::string error;
            const int n = device.read(reply, t.event_block_timeout, error);
            if (n < 0) return Failure{error};
            if (n == 0) return Failure{kNoReplyText};
            log_debug_with([&] { return "Read buf" + decimal_list(reply); });
            if (reply[0] != 0) break;
        }
        std::string error;
        if (!write_trace(trace, "Send Buf: ", frame, error) || !write_trace(trace, "Read buf: ", reply, error))
            return Failure{error};
        if (reply[0] == kReplyRefused) return rows;
        auto block = decode_hid_event_block(reply);
        if (block.empty()) return rows;
        rows.insert(rows.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        if (on_count) on_count(rows.size());
        address += kHidBlockLength;
        if (reply[1] == kErasedByte) return rows;
    }
}

}  // namespace quorv
