#pragma once

#include <QList>

#include <cstdint>
#include <vector>

namespace quorv {
class SharedGlobals;
}

// The filters the events and reports views share (range, recorder type, chosen workers), kept in
// settings.json, and the saved worker choice put back once the workers are known.
namespace quorv::controller {

// The ids at the positions flagged 1, up to the shorter list; ids below 0 are left out.
std::vector<std::int64_t> chosen_worker_ids(const QList<int>& selection, const QList<int>& ids);

// Installs the save_filters and restore_report_selection handlers.
void register_report_filter_handlers(const SharedGlobals& globals);

}  // namespace quorv::controller
