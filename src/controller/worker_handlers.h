#pragma once

#include "db/db_worker.h"

namespace quorv {
class UiWorkers;
}

namespace quorv::controller {

// Installs the handlers of the seven UiWorkers callbacks: add, edit and delete send one command to
// the database worker; filter, sort, column widths and the name filter act at once.
void register_worker_handlers(UiWorkers& workers, db::DbSender db);

}  // namespace quorv::controller
