#include "language/apply_language.h"

#include "contract/apply_texts.h"
#include "language/language_files.h"

namespace quorv {

void apply_language(UiTexts& texts, const std::string& code) { apply_texts(texts, load_language_file(code)); }

}  // namespace quorv
