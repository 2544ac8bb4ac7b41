#pragma once

namespace quorv::controller {

struct HandlerContext;

// Handlers of callbacks whose subsystem is not built yet: each logs "<handler> (not built yet)"
// and changes nothing.

// The recorder-settings and firmware callbacks.
void register_recorder_stand_in_handlers(const HandlerContext& context);

// The callbacks of the events, reports, tags and settings views, of the transfers, of fetching and
// of the recorder aliases; the label shortening shows the text as it is.
void register_view_stand_in_handlers(const HandlerContext& context);

}  // namespace quorv::controller
