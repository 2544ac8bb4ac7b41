#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorv {

// One RFID tag of the snapshot.
struct CardRow {
    std::int64_t id = 0;
    std::string token;
    std::optional<std::int64_t> worker_id;
    // The assigned worker's first name, a blank and last name; absent without a worker.
    std::optional<std::string> worker_name;

    bool operator==(const CardRow&) const = default;
};

}  // namespace quorv
