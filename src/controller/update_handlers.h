#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the four UiUpdate handlers, which send the update thread its commands (the cancel sets
// the shared flag first). A check or download that cannot be sent is logged and told as the
// thread tells a failed one; a failed cancel or install send is ignored.
void register_update_handlers(const HandlerContext& context);

}  // namespace quorv::controller
