#include "language/apply_language.h"

#include "common/log.h"
#include "contract/apply_texts.h"
#include "language/language_files.h"
#include "platform/toolkit_language.h"

namespace quorv {

void apply_language(UiTexts& texts, const std::string& code) {
    apply_texts(texts, load_language_file(code));
    if (!platform::use_toolkit_language(code)) log::info("No toolkit translation for language " + code);
}

}  // namespace quorv
