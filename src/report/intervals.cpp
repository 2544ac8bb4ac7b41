/*
 * Turns one worker's events into report intervals. The events in range are selected and sorted by
 * time, then fed one by one to the rule set of the requested device type: MarkerRules follows the
 * event markers through a state machine, SwipeRules lets each event start or end work. Both write
 * through an IntervalBuilder, whose last row is the open interval while a session runs. Time order
 * is essential, because a row is closed by the event that follows it.
 */
#include "report/intervals.h"

#include "common/log.h"
#include "report/event_selection.h"
#include "report/report_format.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace quorv::report {

namespace {

using namespace std::chrono;

// Points into the WorkerEvents passed by the caller, which therefore has to outlive the selection.
struct TimedEvent {
    const Event* event;
    DateTime time;
};

constexpr std::string_view kDoubleStart = "Błąd:podwójny Start";
constexpr std::string_view kNoStopBeforeStart = "Błąd: brak Stop przed kolejnym Start";
constexpr std::string_view kStopWithoutStart = "Błąd: Stop bez poprzedzającego Start";
constexpr std::string_view kBreakWithoutStart = "Błąd: Przerwa bez poprzedzającego Start";
constexpr std::string_view kDoubleBreak = "Błąd: podwójna Przerwa";
constexpr std::string_view kRemoteWithoutStart = "Błąd: Zdalny bez poprzedzającego Start";
constexpr std::string_view kDoubleRemote = "Błąd: podwójne wyjście na pracę Zdalną";
constexpr std::string_view kOverLimit = "Błąd: przekroczono maksymalny czas pracy bez przerwy";
constexpr std::string_view kSessionOpen = "Błąd: brak Stop (sesja niezamknięta)";
constexpr std::string_view kNoStop = "Brak STOP";

// Half a minute rounds up: 10:00:29 becomes 10:00 and 10:00:30 becomes 10:01. This can cross
// midnight, as 23:59:45 becomes 00:00 of the next day.
DateTime round_to_minute(DateTime t) {
    const DateTime down = floor<minutes>(t);
    return t - down >= seconds(30) ? down + minutes(1) : down;
}

// The state shared by both rule sets: the rows made so far and the open interval.
class IntervalBuilder {
public:
    IntervalBuilder(std::int64_t worker_id, const std::string& worker_name)
        : worker_id_(worker_id), worker_name_(worker_name) {}

    void open(const char* activity, DateTime t, const Event& event) {
        ReportRow& row = new_row(event);
        row.start = t;
        row.activity = activity;
        current_start_ = t;
    }

    // Needs a row made by open(), as it changes the last row and measures from current_start_.
    void close(DateTime t) {
        ReportRow& row = rows_.back();
        row.duration = t - current_start_;
        row.end = t;
        current_start_ = t;
    }

    // The returned reference is valid only until the next row is added, since the vector may then
    // reallocate.
    ReportRow& new_row(const Event& event) {
        ReportRow& row = rows_.emplace_back();
        row.worker_id = worker_id_;
        row.worker_name = worker_name_;
        row.card = event.temp_tag;
        return row;
    }

    ReportRow& open_row() { return rows_.back(); }
    DateTime current_start() const { return current_start_; }
    std::vector<ReportRow> take() { return std::move(rows_); }
    bool empty() const { return rows_.empty(); }

private:
    std::int64_t worker_id_;
    // A reference, so the name has to outlive the builder.
    const std::string& worker_name_;
    DateTime current_start_{};
    std::vector<ReportRow> rows_;
};

// Idle means that no interval is open; the other states name the activity of the last row.
enum class State { Idle, Work, Break, Remote };

class MarkerRules {
public:
    MarkerRules(IntervalBuilder& rows, const ReportRequest& request) : rows_(rows), request_(request) {}

    void apply(const Event& event, DateTime t) {
        const std::string& marker = event.eventMarker;
        if (marker == "Start") {
            start(event, t);
        } else if (marker == "Stop") {
            stop(event, t);
        } else if (marker == "Break") {
            change(event, t, kBreak, State::Break, kBreakWithoutStart, kDoubleBreak);
        } else if (marker == "Remote") {
            change(event, t, kRemote, State::Remote, kRemoteWithoutStart, kDoubleRemote);
        }
    }

    // Called once after the last event. In any state but Idle the last row never got its closing
    // event, so it is marked as an open session.
    void finish() {
        if (state_ == State::Idle || rows_.empty()) return;
        ReportRow& row = rows_.open_row();
        row.end = sys_days(request_.date_to);
        row.remarks = kSessionOpen;
    }

private:
    void start(const Event& event, DateTime t) {
        switch (state_) {
            case State::Idle: break;
            case State::Work: {
                ReportRow& row = rows_.open_row();
                // A second Start on the same day is reported as a double one, on another day as a
                // missing Stop. The unfinished row becomes an error, which the activity sums leave
                // out, and a new work interval begins at `t`.
                row.remarks = date_of(t) != date_of(rows_.current_start()) ? kNoStopBeforeStart : kDoubleStart;
                row.end = t;
                row.activity = kError;
                break;
            }
            case State::Break:
            case State::Remote:
                // close() has to come first, because break_warning reads the duration it sets.
                rows_.close(t);
                break_warning(true);
                break;
        }
        rows_.open(kWork, t, event);
        state_ = State::Work;
    }

    void stop(const Event& event, DateTime t) {
        // A Stop with nothing open leaves a row of its own that starts and ends at `t`, so the
        // error shows in the report.
        if (state_ == State::Idle) {
            ReportRow& row = rows_.new_row(event);
            row.start = t;
            row.end = t;
            row.activity = kError;
            row.remarks = kStopWithoutStart;
            return;
        }
        rows_.close(t);
        // Set before break_warning(false), which keeps an existing remark: a break over both
        // limits shows the work limit text.
        if (rows_.open_row().duration > request_.work_limit) rows_.open_row().remarks = kOverLimit;
        break_warning(false);
        state_ = State::Idle;
    }

    // Break or Remote: the two markers follow the same table with their own texts.
    void change(const Event& event, DateTime t, const char* activity, State next, std::string_view without_start,
                std::string_view twice) {
        // The repeated marker only leaves a remark; the interval keeps its start and runs on.
        if (state_ == next) {
            rows_.open_row().remarks = twice;
            return;
        }
        if (state_ == State::Idle) {
            // A missing Start doesn't lose the time: the interval opens anyway and carries the
            // error as its remark.
            rows_.open(activity, t, event);
            rows_.open_row().remarks = without_start;
        } else {
            rows_.close(t);
            break_warning(true);
            rows_.open(activity, t, event);
        }
        state_ = next;
    }

    // The warning on the row just closed when it is a break longer than allowed;
    // `replace` false keeps a remark already there.
    void break_warning(bool replace) {
        ReportRow& row = rows_.open_row();
        // A limit of 0 or less turns the warning off.
        if (row.activity != kBreak || request_.max_break_warning <= 0) return;
        // Whole minutes, cut off, have to exceed the limit: with a limit of 30, a break of 30
        // minutes passes and one of 31 is remarked.
        const auto whole_minutes = duration_cast<minutes>(row.duration).count();
        if (whole_minutes <= request_.max_break_warning) return;
        if (!replace && !row.remarks.empty()) return;
        row.remarks = "Ostrzeżenie: czas przerwy przekroczył " + std::to_string(whole_minutes) + "min";
    }

    IntervalBuilder& rows_;
    const ReportRequest& request_;
    State state_ = State::Idle;
};

class SwipeRules {
public:
    explicit SwipeRules(IntervalBuilder& rows) : rows_(rows) {}

    void apply(const Event& event, DateTime t) {
        // The first event opens work, and the next on the same day closes it.
        if (!working_) {
            rows_.open(kWork, t, event);
            working_ = true;
            return;
        }
        const sys_days start_day = floor<days>(rows_.current_start());
        if (floor<days>(t) == start_day) {
            rows_.close(t);
            working_ = false;
            return;
        }
        // Work never runs past its start day. A swipe on Monday at 08:00 followed by one on
        // Tuesday at 07:00 closes Monday at 23:59:59, lasting 15:59:59, and Tuesday's swipe opens
        // new work, so `working_` stays true.
        rows_.close(start_day + hours(23) + minutes(59) + seconds(59));
        rows_.open_row().remarks = kNoStop;
        rows_.open(kWork, t, event);
    }

private:
    IntervalBuilder& rows_;
    bool working_ = false;
};

std::vector<TimedEvent> select_events(std::int64_t worker_id, const WorkerEvents& events,
                                      const ReportRequest& request) {
    std::vector<TimedEvent> kept;
    for (const Event* event : events.of(worker_id)) {
        if (auto time = report_event_in_range(*event, worker_id, request.device_type, request.date_from, request.date_to))
            kept.push_back({event, *time});
    }
    // The time text has one fixed form, so its byte order is the order of the parsed times.
    std::stable_sort(kept.begin(), kept.end(), [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
    return kept;
}

}  // namespace

std::vector<ReportRow> compute_worker_intervals(std::int64_t worker_id, const std::string& worker_name,
                                                const WorkerEvents& events, const ReportRequest& request) {
    log::info("Device type: " + std::to_string(request.device_type));
    const std::vector<TimedEvent> kept = select_events(worker_id, events, request);
    log::info("Generating report for worker ID " + std::to_string(worker_id) + ": found " +
              std::to_string(kept.size()) + " events");

    IntervalBuilder rows(worker_id, worker_name);
    // A device type other than these two matches neither branch and yields no rows.
    if (request.device_type == kMarkerModel) {
        MarkerRules rules(rows, request);
        for (const TimedEvent& e : kept) {
            if (e.event->eventSource == "DELETED") {
                std::cout << "Skipping deleted event: " << to_text(*e.event) << '\n';
                continue;
            }
            // Rounded only here, after the range check on the exact time. Swipe times below keep
            // their seconds.
            rules.apply(*e.event, round_to_minute(e.time));
        }
        rules.finish();
    } else if (request.device_type == kSwipeModel) {
        SwipeRules rules(rows);
        for (const TimedEvent& e : kept)
            if (e.event->eventSource != "DELETED") rules.apply(*e.event, e.time);
    }
    return rows.take();
}

Duration day_total(Duration work, Duration breaks, Duration remote, bool count_break, bool count_remote,
                   std::int32_t break_time) {
    Duration total = work;
    // The allowance is in minutes and Duration counts seconds, hence the factor 60. Breaks of 45
    // minutes with an allowance of 30 add 30, breaks of 20 add 20, and a negative allowance adds
    // nothing.
    if (count_break) total += std::min(breaks, Duration(std::max<std::int64_t>(break_time, 0) * 60));
    if (count_remote) total += remote;
    return total;
}

}  // namespace quorv::report
