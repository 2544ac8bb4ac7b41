#pragma once

#include <string>

namespace quorv {

class UiTexts;

// Loads the language file of `code` (completed from pl.json) and puts its texts into UiTexts.
void apply_language(UiTexts& texts, const std::string& code);

}  // namespace quorv
