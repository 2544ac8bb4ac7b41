#pragma once

#include "common/log.h"

#include <mutex>
#include <string>
#include <vector>

namespace quorv::test {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        log::set_observer([this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        });
    }
    ~LogCapture() { log::set_observer({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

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
