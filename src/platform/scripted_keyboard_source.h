#pragma once

#include "platform/raw_keyboard_source.h"
#include "platform/wakeup_queue.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorv {

// Keyboard messages read as lines from a file, a FIFO or a pipe:
//   present H NAME      a keyboard present at start (leading lines at hand when it starts)
//   arrive H NAME       a keyboard plugged in
//   remove H            a keyboard unplugged
//   key H CODE VALUE    a key record (Linux key code; 1 down, 2 repeat, 0 release)
//   sleep MS            a pause
// After the last line it waits for posted mode messages without spinning.
class ScriptedKeyboardSource final : public RawKeyboardSource {
public:
    // Told about a line that is none of the above.
    using BadLine = std::function<void(const std::string& line)>;

    // Reads the file at `path`, opened when the source starts (a FIFO waits there for its writer).
    ScriptedKeyboardSource(std::string path, BadLine bad_line);
    // Reads `fd`, which the source then owns.
    ScriptedKeyboardSource(int fd, BadLine bad_line);
    ~ScriptedKeyboardSource() override;
    ScriptedKeyboardSource(const ScriptedKeyboardSource&) = delete;
    ScriptedKeyboardSource& operator=(const ScriptedKeyboardSource&) = delete;

    bool start(std::string& error) override;
    std::vector<KeyboardDevice> present() override { return present_; }
    std::optional<KeyboardMessage> next() override;
    void post(ListenModeMessage message) override { wakeup_.post(message); }

private:
    enum class Wait { Line, Woken, End };
    // The next line, waiting for it when `wait` is set; Woken when a mode message was posted
    // meanwhile, or when nothing is at hand without waiting.
    Wait read_line(std::string& line, bool wait = true);
    // Waits until `until` or a posted message; true when the time has come.
    bool pause_until(std::chrono::steady_clock::time_point until);

    std::string path_;
    int fd_ = -1;
    BadLine bad_line_;
    WakeupQueue wakeup_;
    std::vector<KeyboardDevice> present_;
    std::string buffer_;
    std::optional<std::string> held_line_;
    std::optional<std::chrono::steady_clock::time_point> sleep_until_;
    bool ended_ = false;
};

}  // namespace quorv
