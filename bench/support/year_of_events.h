/*
 * Builds a temporary SQLite database of made-up clock events, reads it back into memory and turns
 * it into the report rows that benchmarks write or time. YearOfEvents::get makes one data set per
 * number of years on first use and keeps it until the program exits, so the benchmarks share its
 * database, events and folder. The constructor fills the tables in one transaction and then loads
 * the events; rows_per_worker computes intervals from that loaded copy, and all_rows flattens
 * them. Output files go into the same folder and are removed with it.
 */
#pragma once

// A year of 50 workers (about 50,000 events), or ten years of them (about 500,000) with the report
// still of the last year, in a database of its own, shared by the report benchmarks.
#include "db/open_database.h"
#include "db/schema.h"
#include "db/snapshot_queries.h"
#include "report/intervals.h"
#include "report/report_format.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorv::report::bench {

using namespace std::chrono;

inline constexpr int kWorkers = 50;
inline const Date kFrom{year(2025), January, day(1)};
inline const Date kTo{year(2025), December, day(31)};

// Turns a failed Status into an exception, so that setup stops at the first failed statement
// instead of leaving a partly filled data set to be measured.
inline void must(const Status& status) {
    if (!status) throw std::runtime_error(status.error().message);
}

// Pads to two digits, 7 becoming "07", as the timestamps need. Callers pass hours, minutes and
// seconds, all from 0 to 59.
inline std::string two(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// A database of 50 workers with one tag each; every working day of the `years` years up to the end of
// kTo Start, Break, Start and Stop.
class YearOfEvents {
public:
    explicit YearOfEvents(int years) {
        // mkdtemp replaces the six X characters in place, so it needs a string it may write to.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorv-report-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        std::filesystem::create_directories(db::database_path(folder_).parent_path());
        auto opened = db::open_database(db::database_path(folder_));
        if (!opened) throw std::runtime_error(opened.error().message);
        db_ = std::make_unique<db::Database>(std::move(opened).value());
        // One transaction around all the inserts; otherwise SQLite would commit each of the 50,000
        // or more statements on its own.
        must(db_->exec("BEGIN"));
        must(db_->exec("INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2)"));
        auto worker = db_->prepare("INSERT INTO workers (first_name, last_name, position, department) VALUES (?1, ?2, '', '')");
        auto card = db_->prepare("INSERT INTO cards (token, worker_id) VALUES (?1, ?2)");
        auto event = db_->prepare(
            "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) "
            "VALUES (?1, 1, ?2, 'RFID', ?3, 'USB')");
        if (!worker || !card || !event) throw std::runtime_error("prepare failed");
        // The loop number doubles as worker id and card id: it is bound as worker_id and card_id
        // without reading back the inserted ids. This relies on a new database numbering its rows
        // 1, 2, 3 in order of insertion.
        for (int w = 1; w <= kWorkers; ++w) {
            workers_.push_back({w, "Imię" + std::to_string(w) + " Nazwisko" + std::to_string(w)});
            must(worker->bind_all("Imię" + std::to_string(w), "Nazwisko" + std::to_string(w)));
            must(worker->run());
            worker->reset();
            must(card->bind_all(std::to_string(1000000 + w), std::int64_t(w)));
            must(card->run());
            card->reset();
            // Counts back from the report year: with years = 10 it is 2025 - 10 + 1 = 2016, so the
            // days run from 1 January 2016 to the end of 2025.
            const sys_days first = sys_days(year(int(kFrom.year()) - years + 1) / January / 1);
            for (sys_days d = first; d <= sys_days(kTo); d += days(1)) {
                // ISO numbering has Monday as 1, so 6 and 7 are the weekend. 2025 has 261
                // weekdays, which makes 261 x 4 x 50 = 52,200 events.
                if (weekday(d).iso_encoding() > 5) continue;
                const std::string date = iso_date(Date(d)) + "T";
                // Times vary by worker, yet the minutes stay below 60 and the break lasts 30
                // minutes. Worker 7 gets 07:57, 12:07, 12:37 and 16:07, each with 07 seconds.
                const struct { int h, m; const char* marker; } day_events[] = {
                    {7, 50 + w % 10, "Start"}, {12, w % 30, "Break"}, {12, 30 + w % 30, "Start"}, {16, w % 60, "Stop"}};
                for (const auto& e : day_events) {
                    must(event->bind_all(std::int64_t(w), date + two(e.h) + ":" + two(e.m) + ":" + two(w % 60) + "Z",
                                         std::string(e.marker)));
                    must(event->run());
                    // SQLite refuses new bindings on a statement that has been stepped and not
                    // reset.
                    event->reset();
                }
            }
        }
        must(db_->exec("COMMIT"));
        auto loaded = db::load_events(*db_);
        if (!loaded) throw std::runtime_error(loaded.error().message);
        events_ = std::move(loaded).value();
    }
    ~YearOfEvents() {
        // Closed by hand because members are destroyed only after this body, which would be after
        // the folder is gone. The error_code overload below keeps remove_all from throwing file
        // system errors out of a destructor.
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    static YearOfEvents& get(int years = 1) {
        static std::map<int, std::unique_ptr<YearOfEvents>> data;
        // Holds a null pointer on first use. If the constructor throws, it stays null and the next
        // call tries again.
        auto& entry = data[years];
        if (!entry) entry = std::make_unique<YearOfEvents>(years);
        return *entry;
    }

    db::Database& db() { return *db_; }
    // The Documents folder whose database this is, for the database worker.
    const std::filesystem::path& documents() const { return folder_; }
    const std::vector<Event>& events() const { return events_; }
    const std::vector<ReportWorker>& workers() const { return workers_; }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    ReportRequest request(const std::string& file) const {
        ReportRequest r;
        r.device_type = kMarkerModel;
        r.date_from = kFrom;
        r.date_to = kTo;
        r.work_limit = hours(8);
        r.max_break_warning = 25;
        r.count_break = true;
        r.break_time = 15;
        r.path = path(file);
        r.header = {"Firma Sp. z o.o.", "ul. Żółta 5, Gdańsk", "123-456-78-90", ""};
        return r;
    }

    std::vector<WorkerRows> rows_per_worker() const {
        std::vector<WorkerRows> out;
        const ReportRequest r = request("unused");
        // Built once and shared by the 50 computations below. Ids start at 1 and workers_ at 0,
        // hence the w - 1.
        const WorkerEvents events(events_);
        for (int w = 1; w <= kWorkers; ++w)
            out.emplace_back(workers_[std::size_t(w - 1)].name,
                             compute_worker_intervals(w, workers_[std::size_t(w - 1)].name, events, r));
        return out;
    }

    // Computes all 50 workers, then moves out the rows of the first `workers`, which must be from
    // 0 to kWorkers because it indexes the result.
    std::vector<ReportRow> all_rows(int workers = kWorkers) const {
        std::vector<ReportRow> out;
        auto per_worker = rows_per_worker();
        for (int w = 0; w < workers; ++w)
            for (ReportRow& row : per_worker[std::size_t(w)].second) out.push_back(std::move(row));
        return out;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<db::Database> db_;
    std::vector<Event> events_;
    std::vector<ReportWorker> workers_;
};

}  // namespace quorv::report::bench
