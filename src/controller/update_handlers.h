#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the four UiUpdate handlers, which send the update thread its commands (a failed send
// is ignored; the cancel sets the shared flag first).
void register_update_handlers(const HandlerContext& context);

}  // namespace quorv::controller
