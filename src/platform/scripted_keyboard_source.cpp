#include "platform/scripted_keyboard_source.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace quorv {
namespace {

// The first word of `text` and the rest after one space.
std::pair<std::string, std::string> split_word(const std::string& text) {
    const auto space = text.find(' ');
    if (space == std::string::npos) return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

template <class Number>
std::optional<Number> number(const std::string& text) {
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "H NAME" as a device.
std::optional<KeyboardDevice> device(const std::string& rest) {
    const auto [handle, name] = split_word(rest);
    const auto h = number<KeyboardHandle>(handle);
    if (!h) return std::nullopt;
    return KeyboardDevice{*h, name};
}

std::optional<KeyboardMessage> parse(const std::string& line, std::optional<long>& sleep_ms) {
    const auto [word, rest] = split_word(line);
    if (word == "arrive") {
        if (auto d = device(rest)) return KeyboardArrival{*d};
    } else if (word == "remove") {
        if (auto h = number<KeyboardHandle>(rest)) return KeyboardRemoval{*h};
    } else if (word == "key") {
        const auto [handle, codes] = split_word(rest);
        const auto [code, value] = split_word(codes);
        auto h = number<KeyboardHandle>(handle);
        auto c = number<std::uint16_t>(code);
        auto v = number<std::int32_t>(value);
        if (h && c && v) return KeyRecord{*h, *c, *v};
    } else if (word == "sleep") {
        sleep_ms = number<long>(rest);
    }
    return std::nullopt;
}

}  // namespace

ScriptedKeyboardSource::ScriptedKeyboardSource(std::string path, BadLine bad_line)
    : path_(std::move(path)), bad_line_(std::move(bad_line)) {}

ScriptedKeyboardSource::ScriptedKeyboardSource(int fd, BadLine bad_line) : fd_(fd), bad_line_(std::move(bad_line)) {}

ScriptedKeyboardSource::~ScriptedKeyboardSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool ScriptedKeyboardSource::start(std::string& error) {
    if (!wakeup_.open(error)) return false;
    if (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            error = path_ + ": " + std::strerror(errno);
            return false;
        }
    }
    // The present lines are those at hand now; the start does not wait for more.
    std::string line;
    while (read_line(line, false) == Wait::Line) {
        const auto [word, rest] = split_word(line);
        auto d = word == "present" ? device(rest) : std::nullopt;
        if (!d) {
            held_line_ = line;
            break;
        }
        present_.push_back(*d);
    }
    return true;
}

ScriptedKeyboardSource::Wait ScriptedKeyboardSource::read_line(std::string& line, bool wait) {
    for (;;) {
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return Wait::Line;
        }
        if (ended_) {
            if (buffer_.empty()) return Wait::End;
            line = std::move(buffer_);
            buffer_.clear();
            return Wait::Line;
        }
        pollfd fds[2] = {{wakeup_.fd(), POLLIN, 0}, {fd_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, wait ? -1 : 0);
        if (ready < 0 && errno != EINTR) {
            ended_ = true;
            continue;
        }
        if (ready == 0 || (fds[0].revents & POLLIN)) return Wait::Woken;
        if (fds[1].revents) {
            char chunk[4096];
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0)
                buffer_.append(chunk, static_cast<std::size_t>(n));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                ended_ = true;
        }
    }
}

bool ScriptedKeyboardSource::pause_until(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono;
    const auto left = duration_cast<milliseconds>(until - steady_clock::now()).count();
    if (left <= 0) return true;
    pollfd fd{wakeup_.fd(), POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(left) + 1);
    return steady_clock::now() >= until;
}

std::optional<KeyboardMessage> ScriptedKeyboardSource::next() {
    for (;;) {
        if (auto mode = wakeup_.take()) return *mode;
        if (sleep_until_) {
            if (pause_until(*sleep_until_)) sleep_until_.reset();
            continue;
        }
        std::string line;
        if (held_line_) {
            line = std::move(*held_line_);
            held_line_.reset();
        } else {
            const Wait wait = read_line(line);
            if (wait == Wait::Woken) continue;
            if (wait == Wait::End) {
                pollfd fd{wakeup_.fd(), POLLIN, 0};
                ::poll(&fd, 1, -1);
                continue;
            }
        }
        if (line.empty()) continue;
        std::optional<long> sleep_ms;
        if (auto message = parse(line, sleep_ms)) return message;
        if (sleep_ms)
            sleep_until_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(*sleep_ms);
        else
            bad_line_(line);
    }
}

}  // namespace quorv
