/*
 * Decides whether one event counts for a report and returns its parsed time if so. An event
 * without a worker, or with a time that can't be parsed, is left out just like one that doesn't
 * match.
 */
#include "report/event_selection.h"

#include "report/report_format.h"

namespace quorv::report {

namespace {

bool recorder_type_matches(const Event& event, std::int32_t device_type) {
    if (device_type == 0 || event.temp_device_model == device_type) return true;
    // Only "APP" events can match by their marker; others need the exact model.
    if (event.eventSource != "APP") return false;
    const bool has_marker = event.eventMarker != "NA";
    return (device_type == kMarkerModel && has_marker) || (device_type == kSwipeModel && !has_marker);
}

}  // namespace

std::optional<DateTime> report_event_in_range(const Event& event, std::int64_t worker_id, std::int32_t device_type,
                                              Date date_from, Date date_to) {
    if (!event.workerID || *event.workerID != worker_id) return std::nullopt;
    if (!recorder_type_matches(event, device_type)) return std::nullopt;
    const auto time = parse_event_time(event.dateTime);
    if (!time) return std::nullopt;
    const Date date = date_of(*time);
    // Both end dates belong to the range.
    if (date < date_from || date > date_to) return std::nullopt;
    return time;
}

}  // namespace quorv::report
