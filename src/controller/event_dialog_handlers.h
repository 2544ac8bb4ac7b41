#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the handlers of the add and edit event forms and of the delete button: the two opening
// handlers fill the form members from the selected row (the add form from the context's `now` without one);
// worker change, add, edit and delete send one command each to the database worker.
void register_event_dialog_handlers(const HandlerContext& context);

}  // namespace quorv::controller
