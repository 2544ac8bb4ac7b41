/*
 * Indexes the events by worker, keeping their input order, so a later lookup is one hash search;
 * an unknown worker gives an empty span.
 */
#include "report/worker_events.h"

namespace quorv::report {

WorkerEvents::WorkerEvents(const std::vector<Event>& events) {
    for (const Event& event : events)
        if (event.workerID) by_worker_[*event.workerID].push_back(&event);
}

std::span<const Event* const> WorkerEvents::of(std::int64_t worker_id) const {
    const auto found = by_worker_.find(worker_id);
    if (found == by_worker_.end()) return {};
    return found->second;
}

}  // namespace quorv::report
