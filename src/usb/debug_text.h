#pragma once

#include "common/log.h"

#include <utility>

namespace quorv::usb {

// Logs at debug level the text that `make` builds, building it only when debug lines are written.
template <class MakeText>
void log_debug_with(MakeText&& make) {
    if (log::debug_enabled()) log::debug(std::forward<MakeText>(make)());
}

}  // namespace quorv::usb
