#pragma once

namespace quorv {
class SharedGlobals;
}

// The filters the events and reports views share (range, recorder type, chosen workers), kept in
// settings.json, and the saved worker choice put back once the workers are known.
namespace quorv::controller {

// Installs the save_filters and restore_report_selection handlers.
void register_report_filter_handlers(const SharedGlobals& globals);

}  // namespace quorv::controller
