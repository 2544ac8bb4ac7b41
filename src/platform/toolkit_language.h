#pragma once

#include <string>

// The toolkit's own texts (its file dialogs, message boxes and context menus) in one language.
namespace quorv::platform {

// Replaces the toolkit's translation by that of `code` ("pl", "de-at": a language file's code)
// from the toolkit's translations folder. False when that folder has none for the language: the
// toolkit's texts are then its built-in English ones. GUI thread.
bool use_toolkit_language(const std::string& code);

}  // namespace quorv::platform
