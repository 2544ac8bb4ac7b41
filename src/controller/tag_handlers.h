#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the handlers of the seven UiTags callbacks (add, assign, unassign, check-and-delete and
// delete send one command to the database worker; filter and sort act at once on the rows) and of
// UiReadState.new_tag_done (the window's refresh timer runs again).
void register_tag_handlers(const HandlerContext& context);

}  // namespace quorv::controller
