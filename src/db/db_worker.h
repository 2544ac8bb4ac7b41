#pragma once

#include "common/channel.h"
#include "common/result.h"
#include "db/db_command.h"
#include "db/db_ui_sink.h"

#include <filesystem>
#include <memory>

class QThread;

namespace quorv::db {

using DbSender = Sender<DbCommand>;

// The database worker's loop: opens the database under the Documents folder (empty: none found),
// posts the snapshot and the recorder rows, then runs one command after another, posting a fresh
// snapshot before every wait. Ends when the channel closes, on Shutdown, or when the UI can no
// longer take a snapshot.
Status db_worker_loop(Receiver<DbCommand> commands, std::shared_ptr<DbUiSink> ui,
                      const std::filesystem::path& documents);

struct DbWorkerHandle {
    DbSender sender;
    QThread* thread = nullptr;  // started; never joined, never deleted
};

// Creates the command channel and starts the worker thread running the loop.
DbWorkerHandle spawn_db_worker(std::shared_ptr<DbUiSink> ui, std::filesystem::path documents);

}  // namespace quorv::db
