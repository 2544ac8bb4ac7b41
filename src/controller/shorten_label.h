#pragma once

#include <string>
#include <string_view>

namespace quorv::controller {

// A caption of more than 28 characters (code points) becomes its first 27 and "…".
std::string shorten_label(std::string_view text);

}  // namespace quorv::controller
