#pragma once

#include "platform/local_time.h"

namespace quorv::controller {

struct HandlerContext;

// Installs the handlers of the add and edit event forms and of the delete button: the two opening
// handlers fill the form members from the selected row (the add form from `now` without one);
// worker change, add, edit and delete send one command each to the database worker.
void register_event_dialog_handlers(const HandlerContext& context, platform::Clock now);

}  // namespace quorv::controller
