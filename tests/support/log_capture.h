#pragma once

#include "common/log.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace quorv::test {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        log::set_observer([this](const std::string& line) {
            {
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            }
            if (on_line) on_line(line);
        });
    }
    ~LogCapture() { log::set_observer({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Runs after each line is collected, on the thread that logged it, before that thread goes on
    // (to change the file between two steps); set it before the code under test runs. It must not log.
    std::function<void(const std::string& line)> on_line;

    // Whole lines, "HH:MM:SS [LEVEL] message".
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    // "[LEVEL] message", without the time.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& line : lines()) out.push_back(line.size() > 9 ? line.substr(9) : line);
        return out;
    }

    bool contains(const std::string& text) const {
        for (const auto& line : lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::size_t count(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace quorv::test
