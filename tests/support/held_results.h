#pragma once

#include "ui_update/window_poster.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace quorv::test {

// What the database worker posts to the window, held back while `hold` is in force and handed on
// in order by `release`; `ran` counts the closures that have run on the window.
class HeldResults {
public:
    PostToUi wrap(PostToUi post) {
        post_ = std::move(post);
        return [this](UiClosure closure) {
            std::lock_guard lock(mutex_);
            if (held_) {
                waiting_.push_back(std::move(closure));
                return true;
            }
            return forward(std::move(closure));
        };
    }
    void hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        for (UiClosure& closure : waiting_) forward(std::move(closure));
        waiting_.clear();
    }
    // Hands on the `count` oldest closures held back (all there are, when fewer) and holds the rest.
    void pass(std::size_t count) {
        std::lock_guard lock(mutex_);
        for (; count > 0 && !waiting_.empty(); --count) {
            forward(std::move(waiting_.front()));
            waiting_.pop_front();
        }
    }
    // How many closures are held back now.
    std::size_t waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_.size();
    }
    // Whether every closure handed on has run.
    bool all_ran() const { return ran_->load() == forwarded_; }

private:
    bool forward(UiClosure closure) {
        ++forwarded_;
        return post_([ran = ran_, closure = std::move(closure)](AppWindow& window) {
            closure(window);
            ++*ran;
        });
    }

    PostToUi post_;
    mutable std::mutex mutex_;
    bool held_ = false;
    std::deque<UiClosure> waiting_;
    int forwarded_ = 0;
    std::shared_ptr<std::atomic<int>> ran_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace quorv::test
