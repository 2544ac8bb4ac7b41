#pragma once

#include "platform/qt_text.h"

namespace quorv {

// The platform's conversions, for the layers above it.
using platform::to_qstring;
using platform::to_std_string;

}  // namespace quorv
