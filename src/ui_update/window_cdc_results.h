#pragma once

#include "common/channel.h"
#include "db/db_command.h"
#include "ui_update/window_poster.h"
#include "usb/cdc_results.h"

#include <memory>

namespace quorv {

// The CDC thread's results as closures on the UI thread, applied to the main window. `db`
// receives the aliases read from arriving recorders.
std::shared_ptr<usb::CdcResults> window_cdc_results(PostToUi post, Sender<db::DbCommand> db);

}  // namespace quorv
