#pragma once

#include "db/db_worker.h"

#include <chrono>
#include <string>
#include <string_view>

namespace quorv {
class SharedGlobals;
}

// The report files of the reports view: names proposed from the worker and the range, the save
// dialog, and the commands that have the database worker write them.
namespace quorv::controller {

// YYMMDD.
std::string date_stamp(std::chrono::year_month_day date);

// The display name without spaces and without the characters file names may not hold.
std::string file_name_worker_part(std::string_view display_name);

// Installs the export_report and export_report_multi handlers.
void register_report_export_handlers(const SharedGlobals& globals, db::DbSender db);

}  // namespace quorv::controller
