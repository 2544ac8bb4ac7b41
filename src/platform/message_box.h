#pragma once

#include <string>

namespace quorv::platform {

// A modal error box with no owner window; returns when the user closes it.
// Without an interactive display the title and text go to standard error instead.
void show_error_box(const std::string& title, const std::string& text);

}  // namespace quorv::platform
