/*
 * Checks the byte layout of outgoing command frames and the small conversions that feed them, with
 * no device involved. Frames are compared by their leading bytes as hex text, and the remainder
 * must be zero, so stray bytes fail the test too. The other tests cover the clock payload, which
 * runs one hour ahead of the given time, and text handling that must not split a UTF-8 character.
 */
#include "usb/byte_dump.h"
#include "usb/recorder_clock.h"
#include "usb/usb_frame.h"
#include "usb/utf8_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace quorv::usb {
namespace {

std::string head_hex(const UsbFrame& frame, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        if (i) out += ' ';
        out += hex_digits(std::span<const std::uint8_t>(frame).subspan(i, 1));
    }
    return out;
}

bool zeros_from(const UsbFrame& frame, std::size_t from) {
    for (std::size_t i = from; i < frame.size(); ++i)
        if (frame[i] != 0) return false;
    return true;
}

TEST(FrameBuilders, LayOutEachCommand) {
    const std::vector<std::uint8_t> clock{0x09, 0x05, 0x0E, 0x10, 0x0C, 0x1A};
    const std::vector<std::uint8_t> zeros5(5, 0);
    struct Case {
        const char* name;
        UsbFrame frame;
        std::string head;
    };
    // Byte 0 is the report id and byte 1 the command. Addresses are four bytes, high byte first.
    // For fillbuffer, byte 2 is the payload size plus 2: 8 for six clock bytes, 7 for five. That
    // row stops at 07 because its payload is zeros, which the check on the rest of the frame
    // covers.
    const Case cases[] = {
        {"read MAC", read_frame(0x200013, 6), "00 FC 0B 00 20 00 13 06"},
        {"savebuffer clock", savebuffer_frame(0x200002), "00 FD 06 00 20 00 02"},
        {"savebuffer card", savebuffer_frame(0x20000B), "00 FD 06 00 20 00 0B"},
        {"fillbuffer clock", fillbuffer_frame(clock), "00 FE 08 09 05 0E 10 0C 1A"},
        {"fillbuffer zeros", fillbuffer_frame(zeros5), "00 FE 07"},
        {"nvs read alias", nvs_read_frame(0, 60), "00 F5 00 3C"},
        {"nvs write empty", nvs_write_frame(3, {}), "00 F9 01 03"},
    };
    for (const auto& c : cases) {
        // Each byte takes two digits and a separator, except that the last has no separator: "00
        // FE 07" is 8 characters, and (8 + 1) / 3 gives 3 bytes.
        const std::size_t n = (c.head.size() + 1) / 3;
        EXPECT_EQ(head_hex(c.frame, n), c.head) << c.name;
        EXPECT_TRUE(zeros_from(c.frame, n)) << c.name;
    }
}

TEST(FrameBuilders, NvsWriteKeepsSixtyBytesAndCdcSkipsReportId) {
    const std::vector<std::uint8_t> value(75, 0x41);
    const UsbFrame frame = nvs_write_frame(0, value);
    // The count covers the slot byte plus the value, and the value is cut from 75 to 60 bytes: 1 +
    // 60 = 61. The value starts at index 4, so its last byte is at 63 and index 64 must be zero.
    EXPECT_EQ(frame[2], 61);
    EXPECT_EQ(frame[4 + 59], 0x41);
    EXPECT_TRUE(zeros_from(frame, 4 + 60));
    const UsbFrame read = read_frame(0x200013, 6);
    const auto cdc = cdc_bytes(read);
    EXPECT_EQ(cdc.size(), 64u);
    EXPECT_EQ(cdc[0], 0xFC);
    EXPECT_EQ(hex_list(std::span(cdc).first(3)), "[FC, 0B, 00]");
}

TEST(ClockPayload, AddsOneHourWithCarry) {
    using namespace std::chrono;
    struct Case {
        sys_seconds time;
        ClockPayload expected;
    };
    // The hour is added before the date is split up, so it can carry into the day, month and year:
    // 31 December 23:10 becomes 1 January 00:10. The same single hour applies in June and in
    // December.
    const Case cases[] = {
        {sys_days{2025y / 6 / 30} + 22h + 59min + 30s, {30, 59, 23, 30, 6, 25}},
        {sys_days{2025y / 6 / 30} + 23h + 59min + 30s, {30, 59, 0, 1, 7, 25}},
        {sys_days{2025y / 12 / 31} + 23h + 10min, {0, 10, 0, 1, 1, 26}},
        {sys_days{2026y / 12 / 16} + 13h + 5min + 9s, {9, 5, 14, 16, 12, 26}},
        {sys_days{2024y / 2 / 28} + 23h + 30min, {0, 30, 0, 29, 2, 24}},
    };
    for (const auto& c : cases) EXPECT_EQ(datetime_payload(c.time), c.expected);
}

TEST(Utf8Text, ReplacesInvalidAndCutsAtBoundary) {
    const std::vector<std::uint8_t> bad{'a', 0xC3, 'b', 0xE2, 0x82, 'c', 0xFF};
    // A broken sequence gives one replacement character, even when two of its bytes were present
    // (E2 82). The expected literal is split because b and c are hex digits and would otherwise be
    // read as part of the \xBD escape.
    EXPECT_EQ(utf8_lossy(bad), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD");
    // The explicit length 5 keeps the two NULs in the string; built from the literal alone, it
    // would stop at the first one.
    EXPECT_EQ(trim_trailing_nuls(std::string("abc\0\0", 5)), "abc");
    // "ż" is two bytes: a cut in its middle drops it whole.
    const std::string alias = std::string(59, 'x').append("\xC5\xBC");
    EXPECT_EQ(utf8_prefix(alias, 60), std::string(59, 'x'));
    EXPECT_EQ(utf8_prefix(alias, 61), alias);
    EXPECT_EQ(hex_byte(0x03), "0x3");
    EXPECT_EQ(decimal_list(std::vector<std::uint8_t>{240, 1, 0}), "[240, 1, 0]");
}

}  // namespace
}  // namespace quorv::usb
