#pragma once

#include "common/channel.h"
#include "update/update_command.h"

#include <atomic>
#include <memory>
#include <string>

class QThread;

// Threads whose links are not built yet: each owns the receiving end of its channel and logs
// every command it receives, so the senders, the channels and the start order are already real.
namespace quorv::stand_in {

template <class Command>
struct WorkerHandle {
    Sender<Command> sender;
    QThread* thread = nullptr;  // started; never joined
};

// Starts a thread that logs "[<link>] received <name> <target>" for every command until the channel closes.
QThread* start_logging_thread(const std::string& link, Receiver<LinkCommand> commands);


struct UpdateWorker {
    Sender<UpdateCommand> sender;
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    QThread* thread = nullptr;
};
// Starts the update thread on the given channel; with `auto_update` the update check is sent at once.
UpdateWorker spawn_update_worker(bool auto_update, Sender<UpdateCommand> sender, Receiver<UpdateCommand> receiver);

}  // namespace quorv::stand_in
