#pragma once

#include "contract/texts_global.h"
#include "platform/file_failure.h"

#include <QString>

namespace quorv {

// A failed write told in the user's words: what the program can tell of its kind, then the
// system's own text after a colon.
QString file_failure_text(const UiTexts& texts, const platform::FileFailure& failure);

}  // namespace quorv
