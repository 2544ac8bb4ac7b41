#pragma once

#include "db/db_worker.h"

#include <chrono>

namespace quorv {

// The backup the settings ask for at start: mode 1 at every start, mode 2 on the first start of
// the local day (the day is stored once the command was sent), any other mode none.
void run_auto_backup(const db::DbSender& db, std::chrono::year_month_day today_local);

}  // namespace quorv
