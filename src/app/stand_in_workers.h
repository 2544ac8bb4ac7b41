#pragma once

#include "common/channel.h"

#include <atomic>
#include <memory>
#include <string>

class QThread;

namespace quorv {
class AppWindow;
}

// Threads whose links are not built yet: each owns the receiving end of its channel and logs
// every command it receives, so the senders, the channels and the start order are already real.
namespace quorv::stand_in {

// A command for a thread that does not exist yet: its name and what it is about.
struct LinkCommand {
    std::string name;
    std::string target;
};

template <class Command>
struct WorkerHandle {
    Sender<Command> sender;
    QThread* thread = nullptr;  // started; never joined
};

// Starts a thread that logs "[<link>] received <name> <target>" for every command until the channel closes.
QThread* start_logging_thread(const std::string& link, Receiver<LinkCommand> commands);


// The keyboard reader listener: registers its handler of the reader settings (a stand-in that logs)
// and starts a thread that has nothing to listen to yet.
QThread* spawn_keyboard_reader(AppWindow& window);

}  // namespace quorv::stand_in
