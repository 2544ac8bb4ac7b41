#pragma once

#include "common/channel.h"
#include "update/apply_update.h"
#include "update/firmware_links.h"
#include "update/update_command.h"
#include "update/update_timings.h"
#include "update/update_results.h"

#include <atomic>
#include <memory>

class QThread;

namespace quorv::update {

struct UpdateWorkerConfig {
    UpdateTimings timings{};
    FirmwareLinks links;
    UpdaterLauncher launcher = system_launcher();
};

// What start-up keeps of the update thread.
struct UpdateWorker {
    Sender<UpdateCommand> sender;
    std::shared_ptr<std::atomic<bool>> cancel_flag;
    QThread* thread = nullptr;  // never joined
    // Closes the channel once the last copy of the handle is gone: the recorder links' senders
    // the thread holds would otherwise keep their threads, and theirs this one, alive.
    std::shared_ptr<void> stop_on_release;
};

// Handles the commands one at a time until the channel closes.
void update_worker_loop(Receiver<UpdateCommand>& commands, UpdateResults& results, std::atomic<bool>& cancel_flag,
                        const UpdateWorkerConfig& config);

// Starts the update thread; with `auto_update` one CheckForUpdate is queued first.
UpdateWorker spawn_update_worker(std::shared_ptr<UpdateResults> results, bool auto_update, Sender<UpdateCommand> sender,
                                 Receiver<UpdateCommand> receiver, UpdateWorkerConfig config);

}  // namespace quorv::update
