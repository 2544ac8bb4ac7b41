#pragma once

#include "records/records.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace quorv::report {

// The events of the database grouped by their worker in one pass, so a report over many
// workers does not scan every event once per worker. Holds pointers into `events`, which
// must outlive it; events without a worker belong to no report and are left out.
class WorkerEvents {
public:
    explicit WorkerEvents(const std::vector<Event>& events);

    std::span<const Event* const> of(std::int64_t worker_id) const;

private:
    std::unordered_map<std::int64_t, std::vector<const Event*>> by_worker_;
};

}  // namespace quorv::report
