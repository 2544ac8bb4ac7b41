#pragma once

#include <QList>

#include <cstdint>
#include <vector>

// The worker choice the events and reports views share, held by the workers' ids so that it
// stays on the same workers when their list is made anew.
namespace quorv {

class SharedGlobals;

// The ids at the positions flagged 1, up to the shorter list; ids below 0 are left out.
std::vector<std::int64_t> chosen_worker_ids(const QList<int>& flags, const QList<int>& ids);

// One flag per entry of `ids`: 1 where the id is among `chosen`.
QList<int> flags_choosing(const std::vector<std::int64_t>& chosen, const QList<int>& ids);

// Makes `flags` (one per worker name) the shared choice: the flags, their count, the choice's text
// (the name for one worker, lbl_multi_workers for several, empty for none) and, when a worker is
// chosen, the first chosen name as the report's worker.
void show_worker_choice(const SharedGlobals& globals, const QList<int>& flags);

}  // namespace quorv
