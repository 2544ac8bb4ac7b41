#pragma once

namespace quorv::controller {

struct HandlerContext;

// Installs the handlers of the events list: reload and page change send GenerateEventTable (the
// reports page asks for its recorder-type check instead); sort, label shortening, column widths
// and the three date-range presets act at once. The presets read today's date from the context's `now`.
void register_event_handlers(const HandlerContext& context);

}  // namespace quorv::controller
