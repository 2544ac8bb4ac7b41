// Pure tables of the keyboard reader: key codes, tag capture with an injected clock, the
// feature report messages and dumps, the status judgement and reader names.
#include "keyboard_rfid/key_map.h"
#include "keyboard_rfid/reader_identity.h"
#include "keyboard_rfid/reader_reports.h"
#include "keyboard_rfid/tag_capture.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorv::keyboard_rfid {
namespace {

using namespace std::chrono_literals;

TEST(KeyMap, LinuxKeyCodesGiveHexCharacters) {
    const std::map<std::uint16_t, std::optional<char>> cases = {
        {KEY_1, '1'},   {KEY_9, '9'},     {KEY_0, '0'},   {2, '1'},         {10, '9'},      {11, '0'},
        {KEY_KP0, '0'}, {KEY_KP1, '1'},   {KEY_KP2, '2'}, {KEY_KP3, '3'},   {KEY_KP4, '4'}, {KEY_KP5, '5'},
        {KEY_KP6, '6'}, {KEY_KP7, '7'},   {KEY_KP8, '8'}, {KEY_KP9, '9'},   {KEY_A, 'A'},   {KEY_B, 'B'},
        {KEY_C, 'C'},   {KEY_D, 'D'},     {KEY_E, 'E'},   {KEY_F, 'F'},     {KEY_G, {}},    {KEY_ENTER, {}},
        {KEY_KPENTER, {}}, {KEY_LEFTSHIFT, {}}, {KEY_MINUS, {}}, {KEY_KPDOT, {}}, {0, {}}};
    for (const auto& [code, expected] : cases) EXPECT_EQ(vk_to_hex_char(code), expected) << "code " << code;
    EXPECT_TRUE(is_key_down(1));
    EXPECT_TRUE(is_key_down(2));
    EXPECT_FALSE(is_key_down(0));
}

// One key record at a time offset.
struct Step {
    KeyboardHandle handle;
    std::uint16_t code;
    std::int32_t value;
    int at_ms;
};

std::uint16_t code_of(char c) {
    static const std::map<char, std::uint16_t> codes = {
        {'1', KEY_1}, {'2', KEY_2}, {'3', KEY_3}, {'4', KEY_4}, {'5', KEY_5}, {'6', KEY_6}, {'7', KEY_7},
        {'8', KEY_8}, {'9', KEY_9}, {'0', KEY_0}, {'A', KEY_A}, {'B', KEY_B}, {'C', KEY_C}, {'D', KEY_D},
        {'E', KEY_E}, {'F', KEY_F}, {'\n', KEY_ENTER}};
    return codes.at(c);
}

// Key-downs of `text`, 10 ms apart from `from_ms`.
std::vector<Step> typed(KeyboardHandle handle, const std::string& text, int from_ms) {
    std::vector<Step> steps;
    for (char c : text) steps.push_back({handle, code_of(c), 1, from_ms += 10});
    return steps;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr KeyboardHandle reader = 1, keyboard = 2, second_reader = 3;

struct CaptureCase {
    const char* name;
    std::optional<CurrentReader> served;
    std::vector<Step> steps;
    std::vector<std::string> tags;
    std::string left_in_buffer;
};

TEST(TagCapture, KeyRecordsBecomeTags) {
    const CurrentReader enabled{reader, std::nullopt, true, ReaderState::FormatOk};
    const CurrentReader disabled{reader, std::nullopt, false, ReaderState::FormatWrong};
    const std::vector<Step> keypad = {{reader, KEY_KP0, 1, 10}, {reader, KEY_KP1, 1, 20}, {reader, KEY_KP2, 1, 30},
                                      {reader, KEY_KP3, 1, 40}, {reader, KEY_KP4, 1, 50}, {reader, KEY_KP5, 1, 60},
                                      {reader, KEY_KP6, 1, 70}, {reader, KEY_KP7, 1, 80}, {reader, KEY_KP8, 1, 90},
                                      {reader, KEY_KP9, 1, 100}};
    std::vector<Step> with_releases;
    for (const Step& s : typed(reader, "00AB12CD3", 0)) {
        with_releases.push_back(s);
        with_releases.push_back({s.handle, s.code, 0, s.at_ms + 5});
    }
    with_releases.push_back({reader, KEY_4, 2, 200});  // an auto-repeat counts

    const std::vector<CaptureCase> cases = {
        {"ten keys", enabled, typed(reader, "00AB12CD34", 0), {"00AB12CD34"}, ""},
        {"an eleventh key starts anew", enabled, typed(reader, "00AB12CD34E", 0), {"00AB12CD34"}, "E"},
        {"nine, a pause over 1 s, ten", enabled,
         typed(reader, "123456789", 0) + typed(reader, "ABCDEF0123", 90 + 1001 - 10), {"ABCDEF0123"}, ""},
        {"a pause of exactly 1 s keeps", enabled, typed(reader, "12345", 0) + typed(reader, "67890", 50 + 1000 - 10),
         {"1234567890"}, ""},
        {"Enter after ten loses nothing", enabled, typed(reader, "00AB12CD34\n", 0), {"00AB12CD34"}, ""},
        {"Enter inside clears", enabled, typed(reader, "12345\n00AB12CD34", 0), {"00AB12CD34"}, ""},
        {"keypad digits", enabled, keypad, {"0123456789"}, ""},
        {"releases ignored, repeats count", enabled, with_releases, {"00AB12CD34"}, ""},
        {"an ordinary keyboard never reaches the buffer", enabled, typed(keyboard, "00AB12CD34", 0), {}, ""},
        {"a second reader is ignored", enabled, typed(second_reader, "00AB12CD34", 0), {}, ""},
        {"a disabled reader is ignored", disabled, typed(reader, "00AB12CD34", 0), {}, ""},
        {"with no reader served any reader counts", std::nullopt, typed(second_reader, "00AB12CD34", 0),
         {"00AB12CD34"}, ""},
        {"an ordinary key between reader keys changes nothing", enabled,
         typed(reader, "00AB1", 0) + typed(keyboard, "\n", 55) + typed(reader, "2CD34", 60), {"00AB12CD34"}, ""},
    };
    for (const CaptureCase& c : cases) {
        ListenerState state;
        state.current = std::make_shared<CurrentReaderSlot>();
        if (c.served) {
            state.current->try_store(c.served->handle);
            state.current->set_reader_enabled(c.served->handle, c.served->enabled);
        }
        state.names = {{reader, "/dev/input/event5 VID_FFFF&PID_0035 RFID Reader"},
                       {keyboard, "/dev/input/event2 VID_046D&PID_C31C USB Keyboard"},
                       {second_reader, "/dev/input/event9 VID_FFFF&PID_0035 RFID Reader"}};
        const auto start = std::chrono::steady_clock::time_point(100s);
        state.last_key = start;
        std::vector<std::string> tags;
        for (const Step& s : c.steps)
            if (auto tag = on_raw_input(state, {s.handle, s.code, s.value}, start + std::chrono::milliseconds(s.at_ms), 1s))
                tags.push_back(*tag);
        EXPECT_EQ(tags, c.tags) << c.name;
        EXPECT_EQ(state.key_buffer, c.left_in_buffer) << c.name;
    }
}

TEST(TagCapture, DeviceCacheKeepsTheFirstAnswerPerHandle) {
    ListenerState state;
    state.current = std::make_shared<CurrentReaderSlot>();
    const auto now = std::chrono::steady_clock::time_point(100s);
    on_raw_input(state, {7, KEY_1, 1}, now, 1s);  // no name known yet: not a reader
    state.names[7] = "/dev/input/event7 VID_FFFF&PID_0035";
    on_raw_input(state, {7, KEY_2, 1}, now, 1s);
    EXPECT_EQ(state.device_cache, (std::map<KeyboardHandle, bool>{{7, false}}));
    EXPECT_EQ(state.key_buffer, "");
}

TEST(ReaderReports, MessagesArePaddedAndDumpedByteForByte) {
    const FeatureReport request = pad_report(reader_status_request);
    std::string expected = "01 00 00 00 00 00 06 00 aa 00 01 83 82 bb";
    for (int i = 0; i < 242; ++i) expected += " 00";
    EXPECT_EQ(hex_dump(request), expected);
    EXPECT_EQ(hex_dump(request).size(), 767u);

    const FeatureReport write = pad_report(reader_config_write);
    EXPECT_EQ(hex_dump(std::span(write).first(21)), "01 00 00 00 00 00 0e 00 aa 00 09 82 07 00 00 00 00 01 00 8d bb");
    EXPECT_TRUE(std::all_of(write.begin() + 21, write.end(), [](std::uint8_t b) { return b == 0; }));
    // The check bytes are the XOR from offset 9 up to the byte before them.
    auto xor_of = [](auto from, auto to) {
        std::uint8_t x = 0;
        for (auto it = from; it != to; ++it) x ^= *it;
        return x;
    };
    EXPECT_EQ(xor_of(request.begin() + 9, request.begin() + 12), request[12]);
    EXPECT_EQ(xor_of(write.begin() + 9, write.begin() + 19), write[19]);
    EXPECT_EQ(hex_byte(0x07), "0x07");
    EXPECT_EQ(hex_byte(0xAB), "0xab");
    EXPECT_EQ(hex_dump(std::vector<std::uint8_t>{}), "");
}

TEST(ReaderReports, StatusIsCorrectOnlyWithFlags07AndFormat00) {
    struct Case {
        std::uint8_t flags, format, noise;
        bool ok;
    };
    for (const Case& c : {Case{0x07, 0x00, 0x00, true}, Case{0x07, 0x00, 0xFF, true}, Case{0x07, 0x01, 0x00, false},
                          Case{0x05, 0x00, 0x00, false}, Case{0x00, 0x07, 0x00, false}}) {
        FeatureReport reply;
        reply.fill(c.noise);
        reply[13] = c.flags;
        reply[17] = c.format;
        EXPECT_EQ(reader_status_ok(reply), c.ok) << int(c.flags) << "/" << int(c.format) << " noise " << int(c.noise);
    }
}

TEST(ReaderIdentity, NamesAndKeys) {
    const std::vector<std::pair<std::string, bool>> names = {
        {"/dev/input/event5 VID_FFFF&PID_0035 RFID Reader", true},
        {"/dev/input/event5 vid_ffff&pid_0035", true},
        {"PID_0035 then VID_FFFF", true},
        {"/dev/input/event5 VID_FFFF&PID_0036 RFID Reader", false},
        {"/dev/input/event5 VID_FFF&PID_0035", false},
        {"/dev/input/event2 VID_046D&PID_C31C USB Keyboard", false},
        {"", false}};
    for (const auto& [name, is_reader] : names) EXPECT_EQ(is_reader_name(name), is_reader) << name;

    EXPECT_EQ(handle_text(31), "HANDLE(0x1f)");
    EXPECT_EQ(reader_key(31), "31");
    EXPECT_EQ(parse_reader_key("31"), KeyboardHandle{31});
    for (const char* bad : {"", "x", "31 ", "-1", "0x1f"}) EXPECT_FALSE(parse_reader_key(bad)) << bad;
}

}  // namespace
}  // namespace quorv::keyboard_rfid
