#pragma once

#include "common/result.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quorv {

// The one text of a send whose receiving thread has ended (or whose channel was closed).
inline constexpr std::string_view kSendErrorText = "kanał zamknięty";
// The one text of a receive that ends because every sender is gone (or the channel was closed).
inline constexpr std::string_view kReceiveErrorText = "receiving on a closed channel";

namespace detail {

template <typename T>
struct ChannelState {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<T> queue;
    int senders = 0;
    bool receiver_alive = true;
    bool closed = false;
};

}  // namespace detail

// Sending end of a channel. Copies share the channel; the channel counts as closed
// for the receiver once every sender is gone or close() was called.
template <typename T>
class Sender {
public:
    Sender() = default;
    explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) { attach(); }
    Sender(const Sender& other) : state_(other.state_) { attach(); }
    Sender(Sender&& other) noexcept : state_(std::move(other.state_)) {}
    Sender& operator=(Sender other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Sender() { detach(); }

    // Fails with kSendErrorText when the receiver is gone or the channel was closed: nothing
    // was queued.
    Status send(T value) const {
        if (!state_) return Error{std::string(kSendErrorText)};
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->receiver_alive || state_->closed) return Error{std::string(kSendErrorText)};
            state_->queue.push_back(std::move(value));
        }
        state_->ready.notify_one();
        return {};
    }

    void close() const {
        if (!state_) return;
        {
            std::lock_guard lock(state_->mutex);
            state_->closed = true;
        }
        state_->ready.notify_all();
    }

    bool valid() const { return state_ != nullptr; }

private:
    void attach() {
        if (!state_) return;
        std::lock_guard lock(state_->mutex);
        ++state_->senders;
    }
    void detach() {
        if (!state_) return;
        {
            std::lock_guard lock(state_->mutex);
            --state_->senders;
        }
        state_->ready.notify_all();
        state_.reset();
    }

    std::shared_ptr<detail::ChannelState<T>> state_;
};

// Receiving end of a channel; one per channel.
template <typename T>
class Receiver {
public:
    Receiver() = default;
    explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
    Receiver(Receiver&&) noexcept = default;
    Receiver& operator=(Receiver&& other) noexcept {
        release();
        state_ = std::move(other.state_);
        return *this;
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { release(); }

    // Waits for the next value; nullopt once the channel is closed and drained.
    std::optional<T> recv() {
        std::unique_lock lock(state_->mutex);
        state_->ready.wait(lock, [&] { return !state_->queue.empty() || finished(); });
        return pop();
    }

    // Like recv() but gives up after the timeout (nullopt also on time-out).
    std::optional<T> recv_for(std::chrono::milliseconds timeout) {
        std::unique_lock lock(state_->mutex);
        state_->ready.wait_for(lock, timeout, [&] { return !state_->queue.empty() || finished(); });
        return pop();
    }

    // Never blocks.
    std::optional<T> try_recv() {
        std::lock_guard lock(state_->mutex);
        return pop();
    }

    // True once the channel is closed (or every sender gone) and nothing is left to read.
    bool is_closed() const {
        std::lock_guard lock(state_->mutex);
        return state_->queue.empty() && finished();
    }

private:
    bool finished() const { return state_->closed || state_->senders == 0; }

    std::optional<T> pop() {
        if (state_->queue.empty()) return std::nullopt;
        T value = std::move(state_->queue.front());
        state_->queue.pop_front();
        return value;
    }

    void release() {
        if (!state_) return;
        std::lock_guard lock(state_->mutex);
        state_->receiver_alive = false;
        state_->queue.clear();
    }

    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <typename T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto state = std::make_shared<detail::ChannelState<T>>();
    return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace quorv
