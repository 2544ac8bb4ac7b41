#pragma once

namespace quorv::controller {

struct HandlerContext;

// The handlers of the UI callbacks, registered once at start-up. The update, recorder-settings and
// firmware stand-ins are registered before the settings are applied
// (register_recorder_stand_in_handlers); this registers every other group after it.
void register_handlers(const HandlerContext& context);

}  // namespace quorv::controller
