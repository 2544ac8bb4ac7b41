#pragma once

#include <string>
#include <string_view>

namespace quorv::controller {

// A label of more than 28 characters (Unicode scalar values) becomes its first 27 and "…";
// a shorter one comes back unchanged.
std::string shorten_label(std::string_view text);

}  // namespace quorv::controller
