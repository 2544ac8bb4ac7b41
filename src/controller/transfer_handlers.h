#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the handlers of the UiSettings transfer callbacks: the log export, the workers-file
// export and imports, the database export and import, and the openers of their popups.
void register_transfer_handlers(const HandlerContext& context);

}  // namespace quorv::controller
