#pragma once

#include "common/channel.h"
#include "common/log.h"

#include <string>
#include <string_view>
#include <utility>

// How a handler hands a command to a worker thread.
namespace quorv::controller {

// The error text of a send whose worker has ended.
inline constexpr std::string_view closed_channel_error = "sending on a closed channel";

// Queues the command; when the worker has ended, logs "Błąd wysyłania <name>: <error>" and drops it.
template <class Command>
bool send_or_log(const Sender<Command>& to, Command command, std::string_view name) {
    if (to.send(std::move(command))) return true;
    log::error("Błąd wysyłania " + std::string(name) + ": " + std::string(closed_channel_error));
    return false;
}

}  // namespace quorv::controller
