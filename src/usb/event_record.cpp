#include "usb/event_record.h"

#include "usb/byte_dump.h"
#include "usb/debug_text.h"

#include <cstdio>

namespace quorv {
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

std::string rfc3339_utc(std::chrono::sys_seconds time) {
    using namespace std::chrono;
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::vector<FetchedEvent> decode_records(std::span<const std::uint8_t, 64> reply, std::size_t count) {
    std::vector<FetchedEvent> rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto event = decode_event_record(reply.subspan(1 + kEventRecordSize * i).first<kEventRecordSize>());
        if (event) rows.push_back(std::move(*event));
    }
    return rows;
}

}  // namespace

Expected<std::chrono::sys_seconds> unpack_record_datetime(std::span<const std::uint8_t, 6> clock) {
    using namespace std::chrono;
    const unsigned second = clock[0], minute = clock[1], hour = clock[2];
    const year_month_day date{year{2000 + clock[5]}, month{clock[4]}, day{clock[3]}};
    if (second > 59 || minute > 59 || hour > 23 || !date.ok()) return Failure{"invalid date and time"};
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

Expected<FetchedEvent> decode_event_record(std::span<const std::uint8_t, 16> record) {
    FetchedEvent event;
    event.token = hex_digits(record.subspan<7, 5>());
    const auto time = unpack_record_datetime(record.subspan<1, 6>());
    if (!time) return Failure{time.error()};
    event.occurred_at = rfc3339_utc(*time);
    event.event_type = event_type_text(record[0]);
    event.event_marker = event_marker_text(record[14]);
    log_debug_with([&] { return "Event DateTime: " + event.occurred_at + " rfid " + event.token; });
    return event;
}

std::vector<FetchedEvent> decode_cdc_event_block(std::span<const std::uint8_t, 64> reply) {
    return decode_records(reply, 3);
}

std::vector<FetchedEvent> decode_hid_event_block(std::span<const std::uint8_t, 64> reply) {
    return decode_records(reply, 2);
}

}  // namespace quorv
