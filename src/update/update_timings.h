#pragma once

#include <chrono>

namespace quorv::update {

// Time limits of the update server's requests; tests shrink them.
struct UpdateTimings {
    std::chrono::milliseconds manifest{30'000};  // the answer, and again the body
    std::chrono::milliseconds aux_file{60'000};
    std::chrono::milliseconds stall{60'000};  // a download slower than 1 byte/s for this long ends
};

}  // namespace quorv::update
