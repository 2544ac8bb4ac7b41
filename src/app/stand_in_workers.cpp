/*
 * Starts threads that log the commands arriving on a channel. The caller keeps the sending end,
 * and a thread's loop ends when recv gives no command.
 */
#include "app/stand_in_workers.h"

#include "common/log.h"

#include <QThread>

namespace quorv::stand_in {
namespace {

template <class Command>
WorkerHandle<Command> spawn_logging(const std::string& link) {
    auto [sender, receiver] = make_channel<Command>();
    return {std::move(sender), start_logging_thread(link, std::move(receiver))};
}

}  // namespace

QThread* start_logging_thread(const std::string& link, Receiver<LinkCommand> commands) {
    // Held through a shared pointer, so copies of the lambda use the one receiver and it lives as
    // long as the thread's function.
    auto shared = std::make_shared<Receiver<LinkCommand>>(std::move(commands));
    QThread* thread = QThread::create([link, shared] {
        log::info("[" + link + "] thread started (link not built yet)");
        while (auto command = shared->recv()) log::info("[" + link + "] received " + command->name + " " + command->target);
    });
    thread->start();
    return thread;
}


UpdateWorker spawn_update_worker(bool auto_update, Sender<UpdateCommand> sender, Receiver<UpdateCommand> receiver) {
    UpdateWorker worker;
    worker.thread = start_logging_thread("Update", std::move(receiver));
    // Must come before the move below, which empties this sender.
    if (auto_update) sender.send({"CheckUpdate", ""});
    worker.sender = std::move(sender);
    return worker;
}

}  // namespace quorv::stand_in
