#pragma once

#include "db/db_worker.h"

#include <chrono>
#include <functional>

namespace quorv {
class SharedGlobals;
}

namespace quorv::controller {

struct HandlerContext;

// Today's date as the date-range presets read it.
using TodayFunction = std::function<std::chrono::year_month_day()>;

// Installs the handlers of the reports view's UiReports callbacks: the report table (generate,
// recorder type check, worker choice, sort, caption, presets, column width), the report files
// and the saved filters. Handlers send to the context's database worker and never wait for it;
// the presets take today's local date from the context's `now`.
void register_report_handlers(const HandlerContext& context);

// The table and worker-choice handlers alone, on the globals without a window.
void register_report_table_handlers(const SharedGlobals& globals, db::DbSender db, TodayFunction today);

}  // namespace quorv::controller
