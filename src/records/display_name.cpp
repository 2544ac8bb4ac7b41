/*
 * Joins a worker's two name parts in the chosen order: "Anna" and "Nowak" give "Nowak Anna" for
 * order 1.
 */
#include "records/display_name.h"

namespace quorv {

std::string display_name(std::string_view first_name, std::string_view last_name, std::uint32_t name_order) {
    if (last_name.empty()) return std::string(first_name);
    const auto [first, second] = name_order == 0 ? std::pair{first_name, last_name} : std::pair{last_name, first_name};
    std::string name;
    name.reserve(first.size() + 1 + second.size());
    name.append(first).append(" ").append(second);
    return name;
}

}  // namespace quorv
