#pragma once

#include <cstdint>

namespace quorv {

// How many rows the user had chosen in each table when a command was sent. The command's answer
// selects a row only in a table where the user has chosen none since, so a late answer never
// takes the selection from the row the user went on to.
struct RowChoices {
    std::uint64_t workers = 0;
    std::uint64_t tags = 0;
    std::uint64_t events = 0;

    bool operator==(const RowChoices&) const = default;
};

}  // namespace quorv
