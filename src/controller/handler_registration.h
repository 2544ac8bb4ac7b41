#pragma once

#include "controller/close_handlers.h"
#include "db/db_worker.h"

namespace quorv {

class AppWindow;

// The handlers of the UI callbacks, registered once at start-up. Handlers whose subsystem is not
// built yet are stand-ins that log their call.

// The update, recorder-settings and firmware callbacks.
void register_first_handlers(AppWindow& window);

// Every other callback of the globals and of the main window, then the close request.
void register_remaining_handlers(AppWindow& window, const db::DbSender& db);

// The close request and the close-with-update popup's close without installing.
void register_close_handlers(AppWindow& window, const CloseAllowed& allowed);

}  // namespace quorv
