#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the handlers of the seven UiWorkers callbacks: add, edit and delete send one command to
// the database worker; filter, sort, column widths and the name filter act at once.
void register_worker_handlers(const HandlerContext& context);

}  // namespace quorv::controller
