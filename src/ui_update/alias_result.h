#pragma once

#include "contract/devices_global.h"

namespace quorv {

// The alias popup's result: UiDevices.alias_text := OK_ALIAS or ERR_ALIAS, then alias_popup_tick + 1.
void show_alias_result(UiDevices& devices, bool saved);

}  // namespace quorv
