#pragma once

#include "platform/raw_keyboard_source.h"

#include <deque>
#include <mutex>
#include <optional>

namespace quorv {

// Mode messages posted from any thread to a keyboard source, with an eventfd that poll()
// sees readable while messages wait.
class WakeupQueue {
public:
    WakeupQueue() = default;
    ~WakeupQueue();
    WakeupQueue(const WakeupQueue&) = delete;
    WakeupQueue& operator=(const WakeupQueue&) = delete;

    // Creates the descriptor; false with `error` set on failure.
    bool open(std::string& error);
    int fd() const { return fd_; }

    void post(ListenModeMessage message);
    // The oldest waiting message; clears the descriptor's count once the queue is empty.
    std::optional<ListenModeMessage> take();

private:
    int fd_ = -1;
    std::mutex mutex_;
    std::deque<ListenModeMessage> queue_;
};

}  // namespace quorv
