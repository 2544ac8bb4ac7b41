#pragma once

#include "controller/recorder_links.h"

namespace quorv {
class AppWindow;
}

namespace quorv::controller {

// Installs UiDevices.save_alias (to the recorder over CDC or WiFi, else straight to the database,
// after the duplicate check) and UiDevices.alias_confirmed (a recorder took the alias: store it).
void register_alias_handlers(AppWindow& window, const RecorderLinks& links);

}  // namespace quorv::controller
