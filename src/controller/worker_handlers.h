#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the handlers of the UiWorkers callbacks: add, edit, delete and the event count send one
// command to the database worker; the duplicate check (read from the listed workers, a found one
// logged), filter, sort, column widths and the name filter act at once.
void register_worker_handlers(const HandlerContext& context);

}  // namespace quorv::controller
