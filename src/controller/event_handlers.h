#pragma once

#include "platform/local_time.h"
#include "db/db_worker.h"

namespace quorv {
class AppWindow;
}

namespace quorv::controller {

// Installs the handlers of the events list: reload and page change send GenerateEventTable (the
// reports page asks for its recorder-type check instead); sort, label shortening, column widths
// and the three date-range presets act at once. The presets read today's date from `now`.
void register_event_handlers(AppWindow& window, db::DbSender db, platform::Clock now);

}  // namespace quorv::controller
