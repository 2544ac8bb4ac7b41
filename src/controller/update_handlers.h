#pragma once

#include "common/channel.h"
#include "update/update_command.h"

#include <atomic>
#include <memory>

namespace quorv {
class AppWindow;
}

namespace quorv::controller {

// Installs the four UiUpdate handlers, which send the update thread its commands (a failed send
// is ignored), and the end of the new tag popup, which restarts the refresh timer.
void register_update_handlers(AppWindow& window, Sender<update::UpdateCommand> update,
                              std::shared_ptr<std::atomic<bool>> cancel_flag);

}  // namespace quorv::controller
