/*
 * Installs the UI handlers by passing one context to each group's registration function in turn.
 * The groups share their state through that context, such as the fetch state and the worker
 * senders, so they all have to get the same one.
 */
#include "controller/handler_registration.h"

#include "controller/alias_handlers.h"
#include "controller/close_handlers.h"
#include "controller/event_dialog_handlers.h"
#include "controller/event_handlers.h"
#include "controller/fetch_handlers.h"
#include "controller/firmware_handlers.h"
#include "controller/handler_context.h"
#include "controller/logo_handlers.h"
#include "controller/recorder_action_handlers.h"
#include "controller/recorder_list_handlers.h"
#include "controller/report_handlers.h"
#include "controller/settings_handlers.h"
#include "controller/tag_handlers.h"
#include "controller/transfer_handlers.h"
#include "controller/update_handlers.h"
#include "controller/worker_handlers.h"

namespace quorv::controller {

// The context should be complete before this call: the events, fetch and firmware groups copy
// senders and pointers out of it, so a field replaced later does not reach handlers already
// installed.
void register_handlers(const HandlerContext& context) {
    register_worker_handlers(context);
    register_report_handlers(context);
    register_event_handlers(context);
    register_event_dialog_handlers(context);
    register_tag_handlers(context);
    // Tested here because this line uses the window directly.
    if (context.window) context.window->on_refresh_tick([] {});  // the tick does nothing in the logic
    register_recorder_list_handlers(context);
    register_fetch_handlers(context);
    register_recorder_action_handlers(context);
    register_alias_handlers(context);
    register_close_handlers(context);
    register_transfer_handlers(context);
    register_logo_handlers(context);
    register_settings_handlers(context);
    register_update_handlers(context);
    register_firmware_handlers(context);
}

}  // namespace quorv::controller
