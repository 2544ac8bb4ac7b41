// SIGKILL in the middle of the database worker's long writes: a 100,000-event store, a database
// import and an export with a backup. Each kind runs once to the end, then is killed at a few
// points: points of that run's time, or, for the import, the moments its writes are seen in the
// files. Afterwards the files must be whole and the program must start.
#include "db/open_database.h"
#include "db/schema.h"
#include "db/sqlite.h"
#include "event_file.h"
#include "platform/temporary_files.h"
#include "sim/process/child_process.h"
#include "sim/usb/pty_recorder.h"
#include "support/read_file.h"
#include "support/temp_dir.h"
#include "usb/event_download.h"
#include "usb/link_io.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <thread>
#include <variant>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The points of a clean run's time at which the child is killed.
constexpr double kKillPoints[] = {0.15, 0.45, 0.75};
// The shares of the live file's size that the import's writes have reached when the child is killed:
// as the write begins, and halfway.
constexpr double kImportKillShares[] = {0.0, 0.5};

// What the child has written to its standard output so far: its log's lines but the errors, and
// its own words.
using Said = std::string;

// When the child is killed after its "started": once it says "done" (nothing), once a time has
// passed, or once a condition of the files or of what it said holds (or it says "done" first).
using KillAt = std::variant<std::monostate, Clock::duration, std::function<bool(const Said&)>>;

// Whether `file` exists and holds more than `bytes`.
bool holds_more_than(const fs::path& file, std::uintmax_t bytes) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    return !error && size > bytes;
}

// The temporary files and folders in `folder`, by name.
std::vector<fs::path> temporary_files_in(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (platform::is_temporary_name(entry.path().filename().string())) found.push_back(entry.path());
    return found;
}

std::int64_t number(db::Database& db, const std::string& sql) {
    auto select = db.prepare(sql);
    if (!select) return -1;
    auto row = select->step();
    return row && *row ? select->int64(0) : -1;
}

std::string text(db::Database& db, const std::string& sql) {
    auto select = db.prepare(sql);
    if (!select) return select.error().message;
    auto row = select->step();
    if (!row) return row.error().message;
    return *row ? select->text(0) : "<none>";
}

// A file under its final name must open and pass SQLite's integrity check.
db::Database whole_database(const fs::path& file) {
    auto db = db::Database::open(file);
    EXPECT_TRUE(db.ok()) << file;
    EXPECT_EQ(text(*db, "PRAGMA integrity_check"), "ok") << file;
    return std::move(db).value();
}

std::string workers_and_events(const fs::path& file) {
    auto db = whole_database(file);
    return text(db, "SELECT group_concat(last_name) FROM workers") + "|" +
           std::to_string(number(db, "SELECT COUNT(*) FROM events"));
}

class HardKill : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("QUORV_KILL_CHILD")) GTEST_SKIP() << "the child runs only KillChild";
        if (!std::getenv("QUORV_BINARY")) GTEST_SKIP() << "QUORV_BINARY is not set";
        fs::create_directories(app_folder());
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);
    }

    fs::path documents() const { return dir_ / "home" / "Documents"; }
    fs::path app_folder() const { return documents() / "Brannomark"; }
    fs::path live() const { return db::database_path(documents()); }
    fs::path backups() const { return app_folder() / "Backups"; }

    // A fresh live database from the SQL.
    void make_live(const std::string& sql) {
        fs::remove_all(app_folder());
        fs::create_directories(app_folder());
        make_database(live(), sql);
    }
    static void make_database(const fs::path& file, const std::string& sql) {
        auto db = db::open_database(file);
        ASSERT_TRUE(db.ok());
        auto done = db->exec(sql);
        ASSERT_TRUE(done.ok()) << done.error().message;
    }

    // Runs the child over the live database, killed as `kill_at` says; returns how long it ran
    // from "started" to "done" or to the kill. The child runs KillChild.Run alone, whichever shard
    // of the tests this process runs.
    Clock::duration run_child(const std::string& kind, const KillAt& kill_at,
                              const std::map<std::string, std::string>& extra = {}) {
        std::map<std::string, std::string> environment{{"QUORV_KILL_CHILD", kind},
                                                       {"QUORV_KILL_DOCUMENTS", documents().string()},
                                                       {"GTEST_FILTER", "KillChild.Run"},
                                                       {"GTEST_TOTAL_SHARDS", ""},
                                                       {"GTEST_SHARD_INDEX", ""},
                                                       {"HOME", (dir_ / "home").string()},
                                                       {"XDG_RUNTIME_DIR", (dir_ / "run").string()}};
        environment.insert(extra.begin(), extra.end());
        const fs::path output = dir_ / ("child-" + std::to_string(++children_));
        fs::create_directories(output);
        ChildProcess child(fs::read_symlink("/proc/self/exe"), environment, output);
        auto said = [&](const std::string& word) {
            return child.standard_output().find(word + "\n") != std::string::npos;
        };
        EXPECT_TRUE(wait_until([&] { return said("started"); }, 120s)) << child.standard_error();
        const auto started = Clock::now();
        if (const auto* after = std::get_if<Clock::duration>(&kill_at)) {
            std::this_thread::sleep_for(*after);
            if (said("done")) ++finished_before_kill_;
        } else if (const auto* when = std::get_if<std::function<bool(const Said&)>>(&kill_at)) {
            // Looked at every millisecond: a step of the import may last no longer than a few.
            const auto deadline = Clock::now() + 120s;
            while (!(*when)(child.standard_output()) && !said("done") && Clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            EXPECT_LT(Clock::now(), deadline) << child.standard_error();
        } else {
            EXPECT_TRUE(wait_until([&] { return said("done"); }, 120s)) << child.standard_error();
        }
        const auto ran = Clock::now() - started;
        ::kill(child.pid(), SIGKILL);
        EXPECT_EQ(child.wait_for_exit(10s), std::nullopt) << "ended by the signal";
        last_said_ = child.standard_output();
        return ran;
    }

    // The next start of the real program opens the database without an error and ends normally.
    void expect_next_start_opens() {
        // Backups are named to the second: the program's own backup at start must fall into a later
        // second than the one the killed run may just have made.
        std::this_thread::sleep_until(std::chrono::ceil<std::chrono::seconds>(std::chrono::system_clock::now()) + 20ms);
        const fs::path output = dir_ / ("program-" + std::to_string(++children_));
        fs::create_directories(output);
        ChildProcess program(std::getenv("QUORV_BINARY"),
                             {{"HOME", (dir_ / "home").string()},
                              {"XDG_CONFIG_HOME", (dir_ / "home" / ".config").string()},
                              {"XDG_RUNTIME_DIR", (dir_ / "run").string()},
                              {"QT_QPA_PLATFORM", "offscreen"}},
                             output);
        ASSERT_TRUE(program.wait_until_catching(SIGTERM, 30s)) << program.standard_error();
        ASSERT_TRUE(wait_until([&] { return read_file(app_folder() / "quorv.log").find("Utworzono kopię zapasową") !=
                                            std::string::npos; },
                               30s))
            << read_file(app_folder() / "quorv.log");
        ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
        EXPECT_EQ(program.wait_for_exit(30s), 0) << program.standard_error();
        EXPECT_EQ(read_file(app_folder() / "quorv.log").find("[ERROR]"), std::string::npos)
            << read_file(app_folder() / "quorv.log");
    }

    // Every file in Backups under a final name (no temporary suffix) is a whole database.
    void expect_whole_backups() {
        if (!fs::is_directory(backups())) return;
        for (const auto& entry : fs::directory_iterator(backups()))
            if (entry.path().extension() == ".db") (void)whole_database(entry.path());
    }

    TempDir dir_;
    Said last_said_;  // by the child run last, up to its kill
    int children_ = 0;
    int finished_before_kill_ = 0;
};

// `count` events of 'Nowak' (or another worker), each a minute apart from 2026-01-01.
std::string seed_sql(const std::string& last_name, int count) {
    return "INSERT INTO workers (first_name, last_name, position, department) VALUES ('Jan', '" + last_name +
           "', 'Magazyn', 'Hala');"
           "INSERT INTO cards (token, worker_id) VALUES ('00AB12CD34', 1);"
           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(count - 1) +
           ") INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
           "SELECT 1, strftime('%Y-%m-%dT%H:%M:%SZ', '2026-01-01', '+' || i || ' minutes'), 'RFID', 'Start', 'USB' "
           "FROM n;";
}

TEST_F(HardKill, DuringTheStoreOfAHundredThousandEventDownload) {
    const std::string mac = "24:0A:C4:12:34:56";
    const std::string recorder = "INSERT INTO devices (mac, model_number, connection) VALUES ('" + mac + "', 513, 2);";
    // Downloaded once over the simulated recorder's serial line; every child stores the same events.
    auto core = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Cdc);
    core->add_events(100'000);
    sim::PtyRecorder pty(core);
    usb::LinkTimings timings;
    auto port = usb::open_port(pty.slave_path(), timings);
    ASSERT_NE(port, nullptr);
    const auto events = usb::download_events_cdc(*port, timings, [](std::size_t) {});
    ASSERT_TRUE(events) << events.error().message;
    const fs::path events_file = dir_ / "events.tsv";
    write_events(events_file, *events);
    const std::map<std::string, std::string> extra{{"QUORV_KILL_EVENTS", events_file.string()},
                                                   {"QUORV_KILL_RECORDER", mac}};

    make_live(recorder);
    const auto whole_run = run_child("store", {}, extra);
    std::int64_t stored = 0;
    {
        auto db = whole_database(live());
        stored = number(db, "SELECT COUNT(*) FROM events");
    }
    ASSERT_GT(stored, 90'000);

    int absent = 0;
    for (double point : kKillPoints) {
        SCOPED_TRACE(point);
        make_live(recorder);
        run_child("store", std::chrono::duration_cast<Clock::duration>(whole_run * point), extra);
        {
            auto db = whole_database(live());
            const auto events = number(db, "SELECT COUNT(*) FROM events");
            EXPECT_TRUE(events == 0 || events == stored) << events << " of " << stored;
            absent += events == 0;
        }
        expect_next_start_opens();
    }
    std::printf("[kills] store: %zu runs, batch absent in %d, whole in the rest\n", std::size(kKillPoints), absent);
    EXPECT_GT(absent, 0) << "at least one kill came before the commit";
}

// The temporary folders in `folder` (the private copies of the import), by name.
std::vector<fs::path> temporary_folders_in(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const fs::path& entry : temporary_files_in(folder))
        if (fs::is_directory(entry)) found.push_back(entry);
    return found;
}

// The workers and the number of events, then the recorders' aliases in the order of their MACs.
std::string imported_data(const fs::path& file) {
    auto db = whole_database(file);
    return text(db, "SELECT group_concat(last_name) FROM workers") + "|" +
           std::to_string(number(db, "SELECT COUNT(*) FROM events")) + "|" +
           text(db, "SELECT group_concat(alias) FROM (SELECT alias FROM devices ORDER BY mac)");
}

// The import's writes, in their order, and the copy into the live database told done.
enum class ImportPhase { private_copy, safety_copy, copy, after_the_copy };

std::string phase_name(ImportPhase phase) {
    switch (phase) {
        case ImportPhase::private_copy: return "private copy";
        case ImportPhase::safety_copy: return "safety copy";
        case ImportPhase::copy: return "copy";
        case ImportPhase::after_the_copy: return "after the copy";
    }
    return {};
}

// Whether the child told that the copy into the live database is done.
bool copy_told_done(const Said& said) { return said.find("Database import completed successfully") != std::string::npos; }

struct ImportKillMode {
    const char* name;
    bool keep_devices;
    std::string imported;  // what the live database holds after the import
    std::vector<ImportPhase> phases;
};

void PrintTo(const ImportKillMode& mode, std::ostream* out) { *out << mode.name; }

class HardKillOfAnImport : public HardKill, public ::testing::WithParamInterface<ImportKillMode> {};

// The import is killed in its writes, each as it begins and halfway: with the recorders known
// before kept, the private copy of the chosen file they are written into, in a folder of a
// temporary name beside the live database; the safety copy, written under a temporary name in
// Backups; the copy
// into the live database, whose journal then stands beside it; and, with the recorders kept, once
// the copy is told done, before the database is opened again. The live database holds the old data
// or the imported data, whole, with the recorders kept beside the chosen file's own; the next start
// opens it and removes what the kill left in Backups and beside the live database.
TEST_P(HardKillOfAnImport, DuringTheCopyOfADatabaseImport) {
    const ImportKillMode& mode = GetParam();
    const fs::path chosen = dir_ / "chosen.db";
    make_database(chosen, seed_sql("Importowany", 60'000) +
                              "INSERT INTO devices (mac, alias, model_number, connection) VALUES "
                              "('AA:00:00:00:00:03', 'Hala', 513, 3);");
    const std::string live_sql = seed_sql("Stary", 50'000) +
                                 "INSERT INTO devices (mac, alias, model_number, connection) VALUES "
                                 "('AA:00:00:00:00:01', 'Portiernia', 513, 2), ('AA:00:00:00:00:02', 'Biuro', 512, 3);";
    const std::string old_data = "Stary|50000|Portiernia,Biuro";
    const std::map<std::string, std::string> extra{{"QUORV_KILL_TARGET", chosen.string()},
                                                   {"QUORV_KILL_KEEP_DEVICES", mode.keep_devices ? "1" : ""}};
    const fs::path live_journal = live().string() + "-journal";
    const fs::path safety_copy = backups() / "temp_import.db";
    const auto chosen_size = fs::file_size(chosen);

    make_live(live_sql);
    const auto live_size = fs::file_size(live());
    run_child("import", {}, extra);
    ASSERT_EQ(imported_data(live()), mode.imported);

    // The private copy, the safety copy's temporary file or the live database's journal beyond
    // `bytes`.
    const auto private_copy_beyond = [this](std::uintmax_t bytes) {
        return [this, bytes](const Said&) {
            for (const auto& folder : temporary_folders_in(live().parent_path())) {
                std::error_code error;
                for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
                    if (holds_more_than(it->path(), bytes)) return true;
            }
            return false;
        };
    };
    const auto safety_copy_beyond = [this](std::uintmax_t bytes) {
        return [this, bytes](const Said&) {
            for (const auto& file : temporary_files_in(backups()))
                if (holds_more_than(file, bytes)) return true;
            return false;
        };
    };
    const auto journal_beyond = [&](std::uintmax_t bytes) {
        return [&, bytes](const Said&) { return holds_more_than(live_journal, bytes); };
    };
    std::map<std::string, int> landed;
    int old_kept = 0;
    int runs = 0;
    // Kills the import once the phase's write has reached `share` of its file's size, or once the
    // copy is told done; where it landed.
    const auto kill_once = [&](ImportPhase phase, double share, int attempt) {
        SCOPED_TRACE(phase_name(phase) + " at " + std::to_string(share) + ", attempt " + std::to_string(attempt));
        ++runs;
        make_live(live_sql);
        const auto of_live = static_cast<std::uintmax_t>(share * static_cast<double>(live_size));
        const auto of_chosen = static_cast<std::uintmax_t>(share * static_cast<double>(chosen_size));
        const std::function<bool(const Said&)> reached =
            phase == ImportPhase::private_copy  ? private_copy_beyond(of_chosen)
            : phase == ImportPhase::safety_copy ? safety_copy_beyond(of_live)
            : phase == ImportPhase::copy        ? journal_beyond(of_live)
                                                : std::function<bool(const Said&)>(copy_told_done);
        run_child("import", reached, extra);
        // What the kill left: the private copy alone, the safety copy's temporary file beside it, the
        // live database's journal, or the copy told done and the import not yet.
        const bool safety_copy_written = fs::exists(safety_copy);
        const bool in_safety_copy = !temporary_files_in(backups()).empty() && !safety_copy_written;
        const bool in_private_copy = !temporary_folders_in(live().parent_path()).empty() && !safety_copy_written;
        const bool in_copy = fs::exists(live_journal);
        const bool after_the_copy = copy_told_done(last_said_) && last_said_.find("\ndone\n") == std::string::npos;
        const std::string where = in_copy           ? "copy"
                                  : in_safety_copy  ? "safety copy"
                                  : after_the_copy  ? "after the copy"
                                  : in_private_copy ? "private copy"
                                                    : "between";
        landed[where] += 1;
        const std::string after = imported_data(live());
        EXPECT_TRUE(after == old_data || after == mode.imported) << after;
        if (where == "private copy" || where == "safety copy" || where == "copy") {
            EXPECT_EQ(after, old_data);
        }
        if (where == "after the copy") {
            EXPECT_EQ(after, mode.imported) << "whole from the copy on";
        }
        old_kept += after == old_data;
        if (fs::exists(safety_copy)) {
            EXPECT_EQ(imported_data(safety_copy), old_data);
        }
        expect_whole_backups();
        expect_next_start_opens();
        EXPECT_EQ(imported_data(live()), after) << "the next start keeps what the kill left";
        EXPECT_EQ(temporary_files_in(backups()), std::vector<fs::path>{}) << "the next start removes what the kill left";
        EXPECT_EQ(temporary_files_in(live().parent_path()), std::vector<fs::path>{}) << "beside the database too";
        return where;
    };
    for (const ImportPhase phase : mode.phases) {
        const std::vector<double> shares = phase == ImportPhase::after_the_copy
                                               ? std::vector<double>{0.0}
                                               : std::vector<double>(std::begin(kImportKillShares), std::end(kImportKillShares));
        for (const double share : shares) {
            // A machine under load may look at the files too late for the phase: the point is tried again.
            for (int attempt = 0; attempt < 3; ++attempt)
                if (kill_once(phase, share, attempt) == phase_name(phase)) break;
        }
    }
    std::printf("[kills] import, %s: %d runs, in the private copy %d, in the safety copy %d, in the copy %d, "
                "after the copy %d, between %d; old database kept in %d, imported one in the rest\n",
                mode.name, runs, landed["private copy"], landed["safety copy"], landed["copy"], landed["after the copy"],
                landed["between"], old_kept);
    for (const ImportPhase phase : mode.phases)
        EXPECT_GT(landed[phase_name(phase)], 0) << "at least one kill came in the " << phase_name(phase);
}

INSTANTIATE_TEST_SUITE_P(
    Recorders, HardKillOfAnImport,
    ::testing::Values(ImportKillMode{"TheChosenFilesOwn", false, "Importowany|60000|Hala",
                                     {ImportPhase::safety_copy, ImportPhase::copy}},
                      ImportKillMode{"KeptBesideTheChosenFilesOwn", true, "Importowany|60000|Portiernia,Biuro,Hala",
                                     {ImportPhase::private_copy, ImportPhase::safety_copy, ImportPhase::copy,
                                      ImportPhase::after_the_copy}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HardKill, DuringAnExportAndABackup) {
    const fs::path target = dir_ / "eksport.db";
    const std::map<std::string, std::string> extra{{"QUORV_KILL_TARGET", target.string()}};
    const std::string data = "Nowak|60000";

    make_live(seed_sql("Nowak", 60'000));
    const auto whole_run = run_child("export", {}, extra);
    ASSERT_EQ(workers_and_events(target), data);

    int without_export = 0;
    for (double point : kKillPoints) {
        SCOPED_TRACE(point);
        make_live(seed_sql("Nowak", 60'000));
        fs::remove(target);
        run_child("export", std::chrono::duration_cast<Clock::duration>(whole_run * point), extra);
        if (fs::exists(target)) {
            EXPECT_EQ(workers_and_events(target), data);
        } else {
            ++without_export;
        }
        expect_whole_backups();
        EXPECT_EQ(workers_and_events(live()), data);
        expect_next_start_opens();
    }
    std::printf("[kills] export and backup: %zu runs, export not yet there in %d\n", std::size(kKillPoints),
                without_export);
}

}  // namespace
}  // namespace quorv::test
