// The keyboard sources on pipes: evdev records split across reads, and the scripted source's
// lines, pauses and posted mode messages.
#include "platform/evdev_record_reader.h"
#include "platform/scripted_keyboard_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace quorv {
namespace {

using namespace std::chrono_literals;

struct Pipe {
    int read_end = -1, write_end = -1;
    Pipe() {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        read_end = fds[0];
        write_end = fds[1];
    }
    ~Pipe() {
        if (read_end >= 0) ::close(read_end);
        close_writer();
    }
    void write(const void* bytes, std::size_t n) { ASSERT_EQ(::write(write_end, bytes, n), static_cast<ssize_t>(n)); }
    void write(const std::string& text) { write(text.data(), text.size()); }
    void close_writer() {
        if (write_end >= 0) ::close(write_end);
        write_end = -1;
    }
    // The read end, handed to an owner that closes it.
    int release_reader() { return std::exchange(read_end, -1); }
};

TEST(EvdevRecordReader, KeepsRecordsSplitAcrossReads) {
    Pipe pipe;
    ::fcntl(pipe.read_end, F_SETFL, O_NONBLOCK);
    input_event events[3]{};
    events[0].type = EV_KEY, events[0].code = KEY_A, events[0].value = 1;
    events[1].type = EV_SYN, events[1].code = SYN_REPORT, events[1].value = 0;
    events[2].type = EV_KEY, events[2].code = KEY_KP7, events[2].value = 2;
    const auto* bytes = reinterpret_cast<const unsigned char*>(events);
    const std::size_t split = sizeof(input_event) + 5;

    EvdevRecordReader reader(pipe.read_end);
    std::vector<EvdevRecord> out;
    pipe.write(bytes, split);
    ASSERT_TRUE(reader.read_available(out));
    ASSERT_EQ(out.size(), 1u);
    ASSERT_TRUE(reader.read_available(out)) << "nothing to read yet is no end";
    EXPECT_EQ(out.size(), 1u);
    pipe.write(bytes + split, sizeof events - split);
    ASSERT_TRUE(reader.read_available(out));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, EV_KEY);
    EXPECT_EQ(out[0].code, KEY_A);
    EXPECT_EQ(out[1].type, EV_SYN);
    EXPECT_EQ(out[2].code, KEY_KP7);
    EXPECT_EQ(out[2].value, 2);
    pipe.close_writer();
    EXPECT_FALSE(reader.read_available(out)) << "the end of input";
}

TEST(ScriptedKeyboardSource, ReadsTheScriptThenWaitsForPostedModes) {
    Pipe pipe;
    pipe.write("present 3 /dev/input/event3 VID_FFFF&PID_0035 K620\npresent 4 kbd two words\narrive 5 name\n");
    std::vector<std::string> bad;
    ScriptedKeyboardSource source(pipe.release_reader(), [&](const std::string& line) { bad.push_back(line); });
    std::string error;
    ASSERT_TRUE(source.start(error)) << error;
    const auto present = source.present();
    ASSERT_EQ(present.size(), 2u);
    EXPECT_EQ(present[0].handle, 3u);
    EXPECT_EQ(present[0].name, "/dev/input/event3 VID_FFFF&PID_0035 K620");
    EXPECT_EQ(present[1].name, "kbd two words");

    auto message = source.next();
    ASSERT_TRUE(message && std::holds_alternative<KeyboardArrival>(*message));
    EXPECT_EQ(std::get<KeyboardArrival>(*message).device.handle, 5u);

    pipe.write("key 5 30 1\nnonsense here\npresent 6 late\nsleep 1000\nremove 5\n");
    message = source.next();
    ASSERT_TRUE(message && std::holds_alternative<KeyRecord>(*message));
    EXPECT_EQ(std::get<KeyRecord>(*message).code, 30);
    EXPECT_EQ(std::get<KeyRecord>(*message).value, 1);

    // A mode posted during the pause comes at once; the removal after the pause. The pause is long
    // enough that a busy machine still posts within it.
    std::thread poster([&] {
        std::this_thread::sleep_for(30ms);
        source.post({true});
    });
    const auto before = std::chrono::steady_clock::now();
    message = source.next();
    ASSERT_TRUE(message && std::holds_alternative<ListenModeMessage>(*message));
    EXPECT_TRUE(std::get<ListenModeMessage>(*message).full);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1000ms);
    message = source.next();
    ASSERT_TRUE(message && std::holds_alternative<KeyboardRemoval>(*message));
    EXPECT_GE(std::chrono::steady_clock::now() - before, 1000ms);
    poster.join();
    EXPECT_EQ(bad, (std::vector<std::string>{"nonsense here", "present 6 late"}));

    // After the end it sleeps until a mode message comes.
    pipe.close_writer();
    std::thread late([&] {
        std::this_thread::sleep_for(50ms);
        source.post({false});
    });
    message = source.next();
    ASSERT_TRUE(message && std::holds_alternative<ListenModeMessage>(*message));
    EXPECT_FALSE(std::get<ListenModeMessage>(*message).full);
    late.join();
}

TEST(ScriptedKeyboardSource, AFileThatCannotBeOpenedFailsTheStart) {
    ScriptedKeyboardSource source(std::string("/nonexistent/keys"), [](const std::string&) {});
    std::string error;
    EXPECT_FALSE(source.start(error));
    EXPECT_NE(error.find("/nonexistent/keys"), std::string::npos) << error;
}

}  // namespace
}  // namespace quorv
