#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorv {

// How every list, choice and lookup names a worker: the first name alone when the last name is empty,
// otherwise both joined by one blank, first name first for order 0 and last name first for any other order.
// Names are used as stored, nothing is trimmed.
std::string display_name(std::string_view first_name, std::string_view last_name, std::uint32_t name_order);

}  // namespace quorv
