/*
 * Downloads a recorder's event memory block by block over a serial port or HID. Both functions
 * repeat one cycle: request the block at `address`, wait for the reply, append its records and
 * advance by the block length. A refused or blank block is the normal end and returns the rows; an
 * error discards the rows gathered so far. One deadline covers the whole download, while a shorter
 * wait applies to the single reply.
 */
#include "usb/event_download.h"

#include "usb/byte_dump.h"
#include "usb/debug_text.h"
#include "usb/event_record.h"
#include "usb/link_io.h"
#include "usb/usb_frame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace quorv::usb {
namespace {

// Three records of 16 bytes, which fill bytes 1 to 48 of the 64-byte reply after its leading
// status byte. The HID block holds two.
constexpr std::uint8_t kCdcBlockLength = 48;
constexpr std::uint8_t kHidBlockLength = 32;
constexpr std::size_t kCdcReservedRows = 10'000;

// The bytes of one CDC block reply: at least 64, possibly more from the last read.
struct CdcBlock {
    // 128 bytes are enough: a read starts only with 63 or fewer collected and adds at most 64, so
    // the size ends at 127 or below.
    std::array<std::uint8_t, 128> bytes{};
    std::size_t size = 0;

    std::span<const std::uint8_t> collected() const { return {bytes.data(), size}; }
    // Valid only after collect_cdc_block has succeeded; before that the bytes may still be those
    // of the previous block.
    std::span<const std::uint8_t, 64> reply() const { return std::span<const std::uint8_t, 64>(bytes.data(), 64); }
    bool all_zero() const {
        return std::all_of(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                           [](std::uint8_t b) { return b == 0; });
    }
};

// Collects at least 64 reply bytes before the deadline; a read error is waited out.
Status collect_cdc_block(SerialPort& port, CdcBlock& block, LinkClock::time_point deadline,
                                 const LinkTimings& t) {
    block.size = 0;
    std::array<std::uint8_t, 64> buffer{};
    while (block.size < buffer.size()) {
        const auto now = LinkClock::now();
        if (now >= deadline) return Error{kNoReplyText};
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        std::string error;
        // Cleared because the debug line prints the whole buffer, which would otherwise show bytes
        // of an earlier, longer read.
        buffer.fill(0);
        // The remaining time is cut to whole milliseconds and can come out as 0, so it is raised
        // to 1.
        const long n = port.read_some(buffer, std::max(wait, std::chrono::milliseconds(1)), error);
        // The error text is dropped, so a lasting read error shows up as kNoReplyText once the
        // deadline has passed.
        if (n < 0) {
            std::this_thread::sleep_for(std::min(t.read_error_backoff, wait));
            continue;
        }
        if (n == 0) continue;
        std::copy_n(buffer.begin(), n, block.bytes.begin() + static_cast<std::ptrdiff_t>(block.size));
        block.size += static_cast<std::size_t>(n);
        log_debug_with([&] { return "Read: " + decimal_list(buffer); });
    }
    return {};
}

bool write_trace(std::FILE* trace, const char* label, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string line = label + hex_list(bytes) + "\n";
    // Flushing each line keeps the trace complete up to the last exchange and makes a write error
    // show here.
    if (std::fputs(line.c_str(), trace) < 0 || std::fflush(trace) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

Result<std::vector<FetchedEvent>> download_events_cdc(SerialPort& port, const LinkTimings& t,
                                                        const FetchedCountSink& on_count) {
    std::vector<FetchedEvent> rows;
    rows.reserve(kCdcReservedRows);
    CdcBlock block;
    std::uint32_t address = 0;
    const auto deadline = LinkClock::now() + t.download_timeout;
    for (;;) {
        if (LinkClock::now() > deadline) return Error{kDownloadTimeoutText};
        const UsbFrame frame = read_frame(address, kCdcBlockLength);
        if (auto sent = cdc_send(port, frame, PendingInput::Discard); !sent) return Error{sent.error().message};
        log_debug_with([] { return std::string("Wrote Command"); });
        if (auto collected = collect_cdc_block(port, block, LinkClock::now() + t.event_block_timeout, t); !collected)
            return Error{collected.error().message};
        // Tested before decoding, so the bytes of a refused or blank reply never become rows.
        if (block.all_zero() || block.bytes[0] == kReplyRefused) return rows;
        append_decoded_records(block.reply(), 3, rows);
        if (on_count) on_count(rows.size());
        address += kCdcBlockLength;
        // Byte 1 is the type byte of the first record. With six records followed by erased memory,
        // the blocks at 0 and 48 are full and the one at 96 starts erased, which ends the download
        // with six rows.
        if (block.bytes[1] == kErasedByte) return rows;
        log_debug_with([&] { return "Send Buf: " + hex_list(frame); });
        log_debug_with([&] { return "Read buf: " + hex_list(block.collected()); });
    }
}

// `trace` must be an open file; a line that cannot be written to it ends the download with an
// error.
Result<std::vector<FetchedEvent>> download_events_hid(HidDevice& device, std::FILE* trace, const LinkTimings& t,
                                                        const FetchedCountSink& on_count) {
    std::vector<FetchedEvent> rows;
    std::uint32_t address = 0;
    const auto deadline = LinkClock::now() + t.download_timeout;
    for (;;) {
        if (LinkClock::now() > deadline) return Error{kDownloadTimeoutText};
        const UsbFrame frame = read_frame(address, kHidBlockLength);
        UsbReply reply{};
        if (auto sent = hid_send(device, frame, PendingInput::Keep); !sent) return Error{sent.error().message};
        for (;;) {
            if (LinkClock::now() > deadline) return Error{kNoReplyText};
            std::string error;
            const int n = device.read(reply, t.event_block_timeout, error);
            if (n < 0) return Error{error};
            if (n == 0) return Error{kNoReplyText};
            log_debug_with([&] { return "Read buf" + decimal_list(reply); });
            // A reply starting with 0 is passed over and the next one read without sending the
            // request again. Only the download deadline limits how often.
            if (reply[0] != 0) break;
        }
        // Written before the reply is judged, so the trace also holds the exchange that ends the
        // download.
        std::string error;
        if (!write_trace(trace, "Send Buf: ", frame, error) || !write_trace(trace, "Read buf: ", reply, error))
            return Error{error};
        if (reply[0] == kReplyRefused) return rows;
        const std::size_t before = rows.size();
        append_decoded_records(reply, 2, rows);
        // A block without a single readable record ends the download here, whereas the CDC loop
        // goes on to the next block.
        if (rows.size() == before) return rows;
        if (on_count) on_count(rows.size());
        address += kHidBlockLength;
        if (reply[1] == kErasedByte) return rows;
    }
}

}  // namespace quorv::usb
