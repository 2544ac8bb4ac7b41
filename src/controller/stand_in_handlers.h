#pragma once

namespace quorv::controller {

struct HandlerContext;

// Handlers of callbacks whose subsystem is not built yet: each logs "<handler> (not built yet)"
// and changes nothing.

// The firmware file and update callbacks.
void register_recorder_stand_in_handlers(const HandlerContext& context);

}  // namespace quorv::controller
