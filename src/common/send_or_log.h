#pragma once

#include "common/channel.h"
#include "common/log.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace quorv {

// Queues the command; when the receiving thread has ended, logs "Błąd wysyłania <name>: <error>"
// and drops it. True when the command was queued.
template <class Command>
bool send_or_log(std::string_view name, const Sender<Command>& to, std::type_identity_t<Command> command) {
    const Status sent = to.send(std::move(command));
    if (!sent) log::error("Błąd wysyłania " + std::string(name) + ": " + sent.error().message);
    return sent.ok();
}

// Queues the command and drops it without a log line when the receiving thread has ended: for the
// recorder and update commands, whose failed send the user sees only as no result.
template <class Command>
void send_unlogged(const Sender<Command>& to, std::type_identity_t<Command> command) {
    static_cast<void>(to.send(std::move(command)));
}

}  // namespace quorv
