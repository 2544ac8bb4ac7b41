#pragma once

#include <thread>
#include <utility>

namespace quorv {

// Frees `value` on a thread of its own, so that a large list does not stall the UI thread while
// it is freed. It must hold nothing that another thread uses.
template <class T>
void drop_elsewhere(T value) {
    std::thread([dropped = std::move(value)] {}).detach();
}

}  // namespace quorv
