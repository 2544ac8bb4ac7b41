/*
 * Builds dates, clock events and finished report rows in one call, with defaults for what a test
 * leaves open. An event keeps its time as text, while a row's start and end go through the event
 * time parser.
 */
#pragma once

#include "records/records.h"
#include "report/report_format.h"
#include "report/report_types.h"

#include <string>

// Small builders shared by the report tests.
namespace quorv::report::test {

inline Date ymd(int y, unsigned m, unsigned d) { return Date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)}; }

// The parse result is dereferenced unchecked, so the text must be a valid event time.
inline DateTime at(const std::string& text) { return *parse_event_time(text); }

inline Event clock_event(const std::string& time, const std::string& marker, std::int32_t model = 513,
                         const std::string& source = "USB", std::int64_t worker = 1) {
    Event e;
    e.workerID = worker;
    e.temp_tag = "TAG" + std::to_string(worker);
    e.temp_device_model = model;
    e.eventType = "RFID";
    e.eventMarker = marker;
    e.dateTime = time;
    e.eventSource = source;
    return e;
}

// The duration comes from `seconds`, not from the two times, so callers keep them in step.
inline ReportRow row(const std::string& activity, const std::string& start, const std::string& end,
                     std::int64_t seconds, const std::string& remarks = "", const std::string& card = "TAG1") {
    ReportRow r;
    r.worker_id = 1;
    r.worker_name = "Anna Nowak";
    r.card = card;
    r.activity = activity;
    r.start = at(start);
    r.end = at(end);
    r.duration = Duration(seconds);
    r.remarks = remarks;
    return r;
}

}  // namespace quorv::report::test
