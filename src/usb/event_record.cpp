/*
 * Turns the 16-byte records of a block reply into FetchedEvent rows. In a record, byte 0 is the
 * type, bytes 1 to 6 the clock from second up to year, bytes 7 to 11 the token and byte 14 the
 * marker. append_decoded_records cuts the reply into records and keeps those that
 * decode_event_record accepts.
 */
#include "usb/event_record.h"

#include "usb/byte_dump.h"
#include "usb/debug_text.h"


namespace quorv::usb {
namespace {

std::string event_type_text(std::uint8_t kind) {
    switch (kind) {
    case 0xFE: return "RFID";
    case 0xFD: return "Date";
    case 0xFC: return "PowerON";
    default: return "Unknown";
    }
}

std::string event_marker_text(std::uint8_t marker) {
    switch (marker) {
    case 1: return "Start";
    case 2: return "Stop";
    case 3: return "Remote";
    case 4: return "Break";
    default: return "NA";
    }
}

// Fills the field from its right end, so 7 in width 2 becomes "07"; digits beyond the width are
// lost.
void put_digits(std::string& text, std::size_t at, unsigned value, std::size_t width) {
    for (std::size_t i = width; i-- > 0; value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
}

// The clock bytes as "YYYY-MM-DDTHH:MM:SSZ", written as they stand.
std::string record_time_text(std::span<const std::uint8_t, 6> clock) {
    std::string text = "2000-00-00T00:00:00Z";
    // The year byte counts from 2000 and reaches 2255 at most, so four digits are enough.
    put_digits(text, 0, 2000u + clock[5], 4);
    put_digits(text, 5, clock[4], 2);
    put_digits(text, 8, clock[3], 2);
    put_digits(text, 11, clock[2], 2);
    put_digits(text, 14, clock[1], 2);
    put_digits(text, 17, clock[0], 2);
    return text;
}

}  // namespace

Result<std::chrono::sys_seconds> unpack_record_datetime(std::span<const std::uint8_t, 6> clock) {
    using namespace std::chrono;
    // The bytes are plain binary: 0, 30, 14, 5, 3, 24 means 2024-03-05 14:30:00. The date check
    // also refuses days such as 30 February.
    const unsigned second = clock[0], minute = clock[1], hour = clock[2];
    const year_month_day date{year{2000 + clock[5]}, month{clock[4]}, day{clock[3]}};
    if (second > 59 || minute > 59 || hour > 23 || !date.ok()) return Error{"invalid date and time"};
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

Result<FetchedEvent> decode_event_record(std::span<const std::uint8_t, 16> record) {
    FetchedEvent event;
    event.token = hex_digits(record.subspan<7, 5>());
    const auto clock = record.subspan<1, 6>();
    // The time is unpacked only to check it; the stored text is made from the same bytes.
    if (const auto time = unpack_record_datetime(clock); !time) return Error{time.error().message};
    event.occurred_at = record_time_text(clock);
    event.event_type = event_type_text(record[0]);
    event.event_marker = event_marker_text(record[14]);
    log_debug_with([&] { return "Event DateTime: " + event.occurred_at + " rfid " + event.token; });
    return event;
}

void append_decoded_records(std::span<const std::uint8_t, 64> reply, std::size_t count, std::vector<FetchedEvent>& out) {
    for (std::size_t i = 0; i < count; ++i) {
        // Records start at bytes 1, 17 and 33. `count` must not exceed 3, as a fourth record would
        // end one byte past the reply.
        auto event = decode_event_record(reply.subspan(1 + kEventRecordSize * i).first<kEventRecordSize>());
        // A record with an impossible date is left out silently, so fewer than `count` rows may be
        // added.
        if (event) out.push_back(std::move(*event));
    }
}

std::vector<FetchedEvent> decode_cdc_event_block(std::span<const std::uint8_t, 64> reply) {
    std::vector<FetchedEvent> rows;
    append_decoded_records(reply, 3, rows);
    return rows;
}

std::vector<FetchedEvent> decode_hid_event_block(std::span<const std::uint8_t, 64> reply) {
    std::vector<FetchedEvent> rows;
    append_decoded_records(reply, 2, rows);
    return rows;
}

}  // namespace quorv::usb
