#pragma once

#include <string>

namespace quorv {

class UiTexts;

// Loads the language file of `code` (completed from pl.json) and puts its texts into UiTexts; the
// toolkit's own dialogs and menus take the same language where the toolkit has a translation.
void apply_language(UiTexts& texts, const std::string& code);

}  // namespace quorv
