#pragma once

#include "common/result.h"
#include "records/fetched_event.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace quorv::usb {

// One stored event as the recorder keeps it: kind, six clock bytes, five tag bytes,
// two unused bytes, marker, one unused byte.
using EventRecord = std::array<std::uint8_t, 16>;

inline constexpr std::size_t kEventRecordSize = 16;

// The clock bytes (second, minute, hour, day, month, year - 2000) as a time, or a failure
// when they form no valid date and time.
Result<std::chrono::sys_seconds> unpack_record_datetime(std::span<const std::uint8_t, 6> clock);

Result<FetchedEvent> decode_event_record(std::span<const std::uint8_t, 16> record);

// Appends the decodable records among the first `count` records of a reply (from byte 1 on).
void append_decoded_records(std::span<const std::uint8_t, 64> reply, std::size_t count, std::vector<FetchedEvent>& out);

// The decodable records of a reply block: three at bytes 1-48 (CDC), two at bytes 1-32 (HID).
std::vector<FetchedEvent> decode_cdc_event_block(std::span<const std::uint8_t, 64> reply);
std::vector<FetchedEvent> decode_hid_event_block(std::span<const std::uint8_t, 64> reply);

}  // namespace quorv::usb
