#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the actions on one recorder: the clock, the event memory erase and the WiFi panel's
// status, scan, network, reset and open/close. Each picks the recorder's link (USB before WiFi)
// and sends one command, or reports at once what cannot be done. The time sync reads the context's `now`.
void register_recorder_action_handlers(const HandlerContext& context);

}  // namespace quorv::controller
