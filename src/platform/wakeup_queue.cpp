/*
 * Pairs a locked message queue with an eventfd that a poll() loop can wait on: open() creates it,
 * post() queues and adds one to its count, take() pops.
 */
#include "platform/wakeup_queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorv {

WakeupQueue::~WakeupQueue() {
    if (fd_ >= 0) ::close(fd_);
}

bool WakeupQueue::open(std::string& error) {
    fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd_ < 0) {
        error = std::string("eventfd: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void WakeupQueue::post(ListenModeMessage message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(message);
    if (fd_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto n = ::write(fd_, &one, sizeof one);
    }
}

std::optional<ListenModeMessage> WakeupQueue::take() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    const ListenModeMessage message = queue_.front();
    queue_.pop_front();
    // The read resets the whole count. Under the same lock as the check, it cannot wipe out the
    // signal of a message posted in between.
    if (queue_.empty() && fd_ >= 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto n = ::read(fd_, &count, sizeof count);
    }
    return message;
}

}  // namespace quorv
