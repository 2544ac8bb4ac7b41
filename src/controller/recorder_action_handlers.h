#pragma once

#include "controller/recorder_links.h"

namespace quorv {
class AppWindow;
}

namespace quorv::controller {

// Installs the actions on one recorder: the clock, the event memory erase and the WiFi panel's
// status, scan, network, reset and open/close. Each picks the recorder's link (USB before WiFi)
// and sends one command, or reports at once what cannot be done.
void register_recorder_action_handlers(AppWindow& window, const RecorderLinks& links);

}  // namespace quorv::controller
