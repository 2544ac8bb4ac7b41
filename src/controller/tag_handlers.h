#pragma once

#include "db/db_worker.h"

namespace quorv {
class MainWindowInterface;
class UiReadState;
class UiTags;
}  // namespace quorv

namespace quorv::controller {

// Installs the handlers of the seven UiTags callbacks: add, assign, unassign, check-and-delete and
// delete send one command to the database worker; filter and sort act at once on the rows.
void register_tag_handlers(UiTags& tags, db::DbSender db);

// Installs the handler of UiReadState.new_tag_done: the window's refresh timer runs again.
void register_new_tag_done_handler(UiReadState& read_state, MainWindowInterface& window);

}  // namespace quorv::controller
