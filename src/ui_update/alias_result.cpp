#include "ui_update/alias_result.h"

#include <limits>

namespace quorv {

void show_alias_result(UiDevices& devices, bool saved) {
    devices.set_alias_text(saved ? "OK_ALIAS" : "ERR_ALIAS");
    const int tick = devices.get_alias_popup_tick();
    if (tick < std::numeric_limits<int>::max()) devices.set_alias_popup_tick(tick + 1);
}

}  // namespace quorv
