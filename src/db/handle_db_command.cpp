/*
 * Passes a command's payload to the handle overload for its type; an alternative without one does
 * not compile.
 */
#include "db/command_handlers.h"

namespace quorv::db {

Status handle_db_command(const DbCommand& command, DbWorkerState& state) {
    return std::visit([&state](const auto& payload) { return handle(payload, state); }, command);
}

}  // namespace quorv::db
