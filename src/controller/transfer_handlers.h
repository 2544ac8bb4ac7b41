#pragma once

#include "db/db_worker.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace quorv {
class AppWindow;
}

namespace quorv::controller {

// What the data transfer handlers need besides the window: the database worker, the log file they
// export, the user's Documents folder (for the files an export must never replace) and the shared
// restore flag of the import options popup (true after its restore opener).
struct TransferContext {
    db::DbSender db;
    std::filesystem::path log_file;
    std::optional<std::filesystem::path> documents;
    std::shared_ptr<bool> restore_mode = std::make_shared<bool>(false);
};

// Installs the handlers of the UiSettings transfer callbacks: the log export, the workers-file
// export and imports, the database export and import, and the openers of their popups.
void register_transfer_handlers(AppWindow& window, const TransferContext& context);

}  // namespace quorv::controller
