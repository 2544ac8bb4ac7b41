#pragma once

#include "settings/settings.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorv {

// Reads settings.json's text strictly: a byte-order mark, invalid JSON, a top level that is not
// an object, a key given twice, a value of the wrong type, an integer out of its range or with a
// fraction, or a missing required key reject the whole text (false, with the reason in `error`).
// Unknown keys are ignored; other missing keys take the Settings member defaults.
bool parse_settings(std::string_view text, Settings& out, std::string& error);

// The compact JSON text of the record, keys in the fixed order. nullopt (with `error`) when a
// text is not valid UTF-8 (a logo path that is not Unicode).
std::optional<std::string> settings_to_json(const Settings& settings, std::string& error);

}  // namespace quorv
