/*
 * Checks how 16-byte event records and whole reply blocks are decoded, without any device. A small
 * builder assembles records from a kind, a clock and a marker around a fixed tag, and the tests
 * vary one of these at a time. An unknown kind or marker still decodes to a placeholder text,
 * whereas an impossible date or time makes the record fail. Block decoding drops such failed
 * records and keeps the others in order.
 */
#include "usb/event_record.h"

#include <gtest/gtest.h>

namespace quorv::usb {
namespace {

// Byte 0 is the kind, bytes 1 to 6 the clock (second, minute, hour, day, month, year since 2000),
// bytes 7 to 11 the tag and byte 14 the marker. Bytes 12, 13 and 15 stay zero.
EventRecord record(std::uint8_t kind, std::array<std::uint8_t, 6> clock, std::uint8_t marker) {
    EventRecord r{};
    r[0] = kind;
    std::copy(clock.begin(), clock.end(), r.begin() + 1);
    const std::uint8_t tag[] = {0x00, 0xA1, 0xB2, 0xC3, 0xD4};
    std::copy(std::begin(tag), std::end(tag), r.begin() + 7);
    r[14] = marker;
    return r;
}

constexpr std::array<std::uint8_t, 6> kGoodClock{0x09, 0x05, 0x08, 0x0E, 0x03, 0x19};  // 2025-03-14 08:05:09

TEST(EventRecordDecoding, KindsMarkersAndTimes) {
    struct Case {
        EventRecord r;
        const char* type;
        const char* marker;
        const char* time;
    };
    // The last two rows probe the calendar's edges: 29 February in a leap year, and year byte 255,
    // which gives 2000 + 255 = 2255.
    const Case cases[] = {
        {record(0xFE, kGoodClock, 1), "RFID", "Start", "2025-03-14T08:05:09Z"},
        {record(0xFD, kGoodClock, 2), "Date", "Stop", "2025-03-14T08:05:09Z"},
        {record(0xFC, kGoodClock, 3), "PowerON", "Remote", "2025-03-14T08:05:09Z"},
        {record(0x00, kGoodClock, 4), "Unknown", "Break", "2025-03-14T08:05:09Z"},
        {record(0xFE, kGoodClock, 0), "RFID", "NA", "2025-03-14T08:05:09Z"},
        {record(0xFE, kGoodClock, 5), "RFID", "NA", "2025-03-14T08:05:09Z"},
        {record(0xFE, {0, 0, 0, 29, 2, 24}, 1), "RFID", "Start", "2024-02-29T00:00:00Z"},
        {record(0xFE, {59, 59, 23, 31, 12, 255}, 1), "RFID", "Start", "2255-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) {
        const auto event = decode_event_record(c.r);
        ASSERT_TRUE(event.ok()) << c.time;
        EXPECT_EQ(event->event_type, c.type);
        EXPECT_EQ(event->event_marker, c.marker);
        EXPECT_EQ(event->occurred_at, c.time);
        EXPECT_EQ(event->token, "00A1B2C3D4");
    }
}

TEST(EventRecordDecoding, InvalidClockIsRefused) {
    const std::array<std::uint8_t, 6> bad[] = {
        {0, 0, 24, 1, 1, 25},   // hour 24
        {0, 60, 0, 1, 1, 25},   // minute 60
        {60, 0, 0, 1, 1, 25},   // second 60
        {0, 0, 0, 1, 0, 25},    // month 0
        {0, 0, 0, 1, 13, 25},   // month 13
        {0, 0, 0, 31, 4, 25},   // 31 April
        {0, 0, 0, 29, 2, 25},   // 29 February 2025
        {0, 0, 0, 0, 1, 25},    // day 0
    };
    for (const auto& clock : bad) EXPECT_FALSE(decode_event_record(record(0xFE, clock, 1)).ok());
    // A record filled with 0xFF has no valid clock (month 255, for one), so erased memory is not
    // mistaken for an event.
    EventRecord erased;
    erased.fill(0xFF);
    EXPECT_FALSE(decode_event_record(erased).ok());
}

TEST(EventBlockDecoding, DropsInvalidRecordsKeepsOrder) {
    std::array<std::uint8_t, 64> reply{};
    reply[0] = 0xF0;
    // Records follow the status byte, so record i starts at 1 + 16 * i: offsets 1, 17 and 33.
    auto put = [&](int i, const EventRecord& r) { std::copy(r.begin(), r.end(), reply.begin() + 1 + 16 * i); };
    put(0, record(0xFE, kGoodClock, 1));
    // Hour 24 makes this record invalid, so the third record moves up to index 1 in the CDC
    // result. HID sees just this one and the one before it, which leaves a single row.
    put(1, record(0xFE, {0, 0, 24, 1, 1, 25}, 2));
    put(2, record(0xFC, {1, 0, 0, 1, 1, 25}, 3));
    const auto cdc = decode_cdc_event_block(reply);
    ASSERT_EQ(cdc.size(), 2u);
    EXPECT_EQ(cdc[0].event_type, "RFID");
    EXPECT_EQ(cdc[1].event_type, "PowerON");
    EXPECT_EQ(cdc[1].occurred_at, "2025-01-01T00:00:01Z");
    // The HID block holds only the first two records.
    const auto hid = decode_hid_event_block(reply);
    ASSERT_EQ(hid.size(), 1u);
    EXPECT_EQ(hid[0].event_marker, "Start");
}

}  // namespace
}  // namespace quorv::usb
