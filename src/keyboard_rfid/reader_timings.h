#pragma once

#include <chrono>
#include <functional>

namespace quorv::keyboard_rfid {

using namespace std::chrono_literals;

// The reader's fixed pauses and limits; tests shrink them.
struct ReaderTimings {
    std::chrono::milliseconds interface_limit = 5000ms;  // to find the configuration interface
    std::chrono::milliseconds lookup_pause = 400ms;      // between two lookups
    std::chrono::milliseconds first_query_pause = 1000ms;
    std::chrono::milliseconds query_pause = 200ms;       // between status request and reply
    std::chrono::milliseconds write_pause = 300ms;       // after opening for the write
    std::chrono::milliseconds verify_pause = 500ms;      // between write and verification
    std::chrono::milliseconds key_gap = 1000ms;          // longest pause inside one tag
};

using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

}  // namespace quorv::keyboard_rfid
