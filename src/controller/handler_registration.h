#pragma once

namespace quorv::controller {

struct HandlerContext;

// The handlers of the UI callbacks, registered once at start-up, one group after another.
void register_handlers(const HandlerContext& context);

}  // namespace quorv::controller
