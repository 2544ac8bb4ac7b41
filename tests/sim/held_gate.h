#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace quorv::sim {

// A simulator's answers held back: while held, each one waits in pass() until release().
class HeldGate {
public:
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        opened_.notify_all();
    }
    // Returns once the gate is open.
    void pass() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        opened_.wait(lock, [this] { return !held_; });
        --waiting_;
    }
    // How many answers wait now.
    std::size_t waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool held_ = false;
    std::size_t waiting_ = 0;
};

}  // namespace quorv::sim
