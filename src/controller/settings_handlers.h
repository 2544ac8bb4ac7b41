#pragma once

#include <string>
#include <vector>

namespace quorv::controller {

struct HandlerContext;

// The language code at a position of the language list, "pl" where the position names none.
std::string language_code_at(const std::vector<std::string>& codes, int index);

// Installs the handlers of UiSettings.save_settings and UiSettings.change_language. The language
// list is the one the settings view shows, taken now (at start-up).
void register_settings_handlers(const HandlerContext& context);

}  // namespace quorv::controller
