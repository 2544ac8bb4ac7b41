#pragma once

#include "db/db_worker.h"
#include "platform/local_time.h"

namespace quorv {
class UiEvents;
}

namespace quorv::controller {

// Installs the handlers of the add and edit event forms and of the delete button: the two opening
// handlers fill the form members from the selected row (the add form from `now` without one);
// worker change, add, edit and delete send one command each to the database worker.
void register_event_dialog_handlers(UiEvents& events, db::DbSender db, platform::Clock now);

}  // namespace quorv::controller
