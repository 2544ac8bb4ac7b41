#pragma once

#include <chrono>
#include <functional>

namespace quorv::controller {

struct HandlerContext;

// Installs the actions on one recorder: the clock, the event memory erase and the WiFi panel's
// status, scan, network, reset and open/close. Each picks the recorder's link (USB before WiFi)
// and sends one command, or reports at once what cannot be done.
// `now` is the clock the time sync reads.
void register_recorder_action_handlers(
    const HandlerContext& context,
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); });

}  // namespace quorv::controller
