// Ten years of events (500,000) imported onto a small disk: a file the program wrote and an older one
// without the event indexes, each in rollback and in WAL mode, over a live database in rollback and in
// WAL mode, with the recorders kept (and a backup first) and without, and restored from Backups. On a
// disk short of room the import is refused in words before it writes anything; on one with the room
// it says it needs it is done whole: the three event indexes built, the live database in its own
// journal mode, and the next start opens it without a fault.
#include "contract/shared_globals.h"
#include "db/backup_files.h"
#include "db/schema.h"
#include "live_database.h"
#include "platform/temporary_files.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"
#include "ui_update/not_stored_text.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using db::cmd::ImportDb;
using Lines = std::vector<std::string>;

constexpr std::uint64_t kMiB = 1024 * 1024;
// The -shm and the -wal's first pages that the worker's connection to a live database in WAL mode
// makes when it opens it.
constexpr std::uint64_t kLiveWalFiles = 64 * 1024;

enum class Source { written, older };
enum class Mode { rollback, wal };

db::Database opened(const fs::path& file) {
    auto db = db::Database::open(file);
    EXPECT_TRUE(db.ok()) << file;
    return std::move(*db);
}

void exec(db::Database& db, const std::string& sql) {
    auto done = db.exec(sql);
    ASSERT_TRUE(done.ok()) << done.error().message;
}

// The journal mode a file's header gives (bytes 18 and 19: 1 rollback, 2 WAL).
Mode header_mode(const fs::path& file) {
    const std::string bytes = file_bytes(file);
    EXPECT_GT(bytes.size(), 20u) << file;
    return bytes.size() > 19 && bytes[18] == 2 && bytes[19] == 2 ? Mode::wal : Mode::rollback;
}

// The file in WAL mode once its connection is closed: the header says so, no -wal beside it.
void to_wal(const fs::path& file) {
    {
        auto db = opened(file);
        exec(db, "PRAGMA journal_mode = WAL");
    }
    ASSERT_EQ(header_mode(file), Mode::wal);
    ASSERT_FALSE(fs::exists(file.string() + "-wal"));
}

// The ten-year files, made once for the program: 50 workers with a tag each, a recorder and 500,000
// events, as the program writes them and as an older version left them, without the event indexes;
// each in rollback and in WAL mode.
class TenYears {
public:
    static const fs::path& file(Source source, Mode mode) {
        static const TenYears files;
        return files.files_[static_cast<int>(source) * 2 + static_cast<int>(mode)];
    }

private:
    TenYears() {
        const fs::path written = dir_ / "written.db";
        {
            auto db = db::open_database(written);
            EXPECT_TRUE(db.ok());
            exec(*db,
                 "BEGIN;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                 "INSERT INTO workers (first_name, last_name, position, department) "
                 "SELECT 'Pracownik', 'Numer ' || i, 'Magazynier', 'Logistyka' FROM n;"
                 "INSERT INTO cards (token, worker_id) SELECT printf('00%08X', id), id FROM workers;"
                 "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:10', 'Brama', 513, 3);"
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499999) "
                 "INSERT INTO events (card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) "
                 "SELECT 1 + i % 50, 1 + i % 50, 1, strftime('%Y-%m-%dT%H:%M:%SZ', '2016-01-04', '+' || (i * 631) || "
                 "' seconds'), 'RFID', CASE (i / 50) % 2 WHEN 0 THEN 'Start' ELSE 'Stop' END, 'USB' FROM n;"
                 "COMMIT;");
        }
        const fs::path older = dir_ / "older.db";
        fs::copy_file(written, older);
        {
            auto db = opened(older);
            for (const auto& index : db::event_indexes()) exec(db, "DROP INDEX " + std::string(index.name));
            exec(db, "VACUUM");
        }
        for (const auto& [source, path] : {std::pair{Source::written, written}, std::pair{Source::older, older}}) {
            const fs::path wal = dir_ / (path.stem().string() + "-wal.db");
            fs::copy_file(path, wal);
            to_wal(wal);
            files_[static_cast<int>(source) * 2] = path;
            files_[static_cast<int>(source) * 2 + 1] = wal;
        }
    }

    TempDir dir_;
    std::array<fs::path, 4> files_;
};

struct Case {
    Source source;
    Mode chosen;
    Mode live;
    bool keep;     // "Zachowaj aktualne dane urządzeń", with the backup first, as by default
    bool restore;  // the file chosen from Backups, on the small disk
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Source source : {Source::written, Source::older})
        for (const Mode chosen : {Mode::rollback, Mode::wal})
            for (const Mode live : {Mode::rollback, Mode::wal})
                for (const bool keep : {false, true}) all.push_back({source, chosen, live, keep, false});
    for (const Source source : {Source::written, Source::older})
        for (const Mode chosen : {Mode::rollback, Mode::wal}) all.push_back({source, chosen, Mode::wal, false, true});
    return all;
}

std::string case_name(const Case& c) {
    const auto mode = [](Mode m) { return m == Mode::wal ? std::string("Wal") : std::string("Rollback"); };
    return std::string(c.restore ? "Restore" : "Import") + (c.source == Source::written ? "Written" : "Older") +
           mode(c.chosen) + "OverLive" + mode(c.live) + (c.keep ? "Kept" : "");
}

void PrintTo(const Case& c, std::ostream* out) { *out << case_name(c); }

class TenYearsImport : public WorkerFixture, public ::testing::WithParamInterface<Case> {
protected:
    fs::path live() const { return db::database_path(documents()); }
    fs::path folder() const { return live().parent_path(); }
    fs::path backups() const { return backups_folder(documents()); }

    // The live database the program wrote, of a worker, a tag, a recorder and 2,000 events, in `mode`.
    void make_live(Mode mode) {
        {
            auto db = db::open_database(live());
            ASSERT_TRUE(db.ok());
            exec(*db,
                 "INSERT INTO workers (first_name, last_name) VALUES ('Anna', 'Żywa');"
                 "INSERT INTO cards (token, worker_id) VALUES ('00AA000001', 1);"
                 "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                 "INSERT INTO events (card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) "
                 "SELECT 1, 1, 1, strftime('%Y-%m-%dT%H:%M:%SZ', '2026-01-01', '+' || (i * 600) || ' seconds'), 'RFID', "
                 "'Start', 'USB' FROM n");
        }
        if (mode == Mode::wal) {
            ASSERT_NO_FATAL_FAILURE(to_wal(live()));
        }
    }

    // A download of 300 events from the live recorder just before the import: in WAL mode the
    // live database's -wal holds them as the import begins.
    static db::cmd::RegisterEvents fetch() {
        db::cmd::RegisterEvents fetch{513, {}, "AA:00:00:00:00:01", {513, 2, "Hala"}};
        for (int i = 0; i < 300; ++i)
            fetch.events.push_back({"2026-12-30T" + std::to_string(10 + i / 60) + ":" + (i % 60 < 10 ? "0" : "") +
                                        std::to_string(i % 60) + ":00Z",
                                    "Stop", "RFID", "00AA000001"});
        return fetch;
    }

    // The import's answer among the worker's posts.
    std::string import_answer() const {
        for (const auto& answer : sink->answers())
            if (answer.starts_with("import_db_")) return answer;
        return "<none>";
    }

    std::string told() const {
        const auto failures = sink->import_failures();
        return failures.empty() ? "" : import_failure_text(globals.get<UiTexts>(), failures.back()).toStdString();
    }

    // The log's error lines but the one every run ends with.
    Lines faults() const {
        Lines lines;
        for (const auto& line : log_.lines())
            if (const auto at = line.find("[ERROR]");
                at != std::string::npos && line.find("receiving on a closed channel") == std::string::npos)
                lines.push_back(line.substr(at));
        return lines;
    }

    SharedGlobals globals;
};

TEST_P(TenYearsImport, IsRefusedInWordsShortOfRoomAndDoneWholeWithTheRoomItSaysItNeeds) {
    const Case& c = GetParam();
    const fs::path& ten_years = TenYears::file(c.source, c.chosen);
    fs::remove_all(folder());
    FullDisk disk(folder(), "512m");
    if (!disk.mounted()) GTEST_SKIP() << "a file system can be mounted only with the right to";
    ASSERT_NO_FATAL_FAILURE(make_live(c.live));
    fs::path chosen = ten_years;
    if (c.restore) {
        fs::create_directories(backups());
        chosen = backups() / "QUORV_2026-12-30-08-00-00.db";
        fs::copy_file(ten_years, chosen);
    }
    // Left out: SQLite's -shm and -wal beside a file in WAL mode it reads, which it makes to read it.
    const auto listing = [&] {
        Lines names;
        for (const auto& entry : fs::recursive_directory_iterator(folder()))
            if (entry.path().filename() != FullDisk::kFiller && entry.path() != chosen.string() + "-shm" &&
                entry.path() != chosen.string() + "-wal")
                names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const Lines before = listing();

    // A megabyte free: refused at once, in words, with the folder and the room it needs; the fetch
    // before it is stored, nothing of the import written.
    ASSERT_TRUE(disk.fill_leaving(kMiB));
    ASSERT_TRUE(run({fetch(), ImportDb{chosen, c.keep, c.keep}}).ok());
    EXPECT_EQ(import_answer(), "import_db_failed:no room|brak miejsca na dysku");
    ASSERT_EQ(sink->import_failures().size(), 1u);
    const db::ImportFailure refusal = sink->import_failures()[0];
    EXPECT_EQ(refusal.folder, folder().string());
    EXPECT_TRUE(told().starts_with("Za mało miejsca na dysku: import potrzebuje około ")) << told();
    EXPECT_TRUE(told().ends_with("Baza danych nie została zmieniona.")) << told();
    EXPECT_FALSE(log_.contains("Starting database import"));
    EXPECT_EQ(faults(), Lines{"[ERROR] Odrzucono import: za mało miejsca na dysku w folderze " + folder().string() +
                              " (potrzeba około " + std::to_string(refusal.room.needed_mb()) + " MB, wolne " +
                              std::to_string(refusal.room.available_mb()) + " MB)"});
    EXPECT_EQ(listing(), before) << "nothing written, not even Backups";
    EXPECT_EQ(single("SELECT COUNT(*) || ' ' || (SELECT COUNT(*) FROM workers) FROM events"), "2300 1");
    EXPECT_EQ(header_mode(live()), c.live);
    EXPECT_GT(refusal.room.needed, fs::file_size(ten_years)) << "at least the copy of the file";

    // The room it said it needs: done whole, and the next start opens the file without a fault. In
    // WAL mode the worker's connection makes its own files after the disk is filled.
    disk.empty();
    ASSERT_TRUE(disk.fill_leaving(refusal.room.needed + (c.live == Mode::wal ? kLiveWalFiles : 0)));
    sink = std::make_shared<RecordingSink>();
    log_.clear();
    ASSERT_TRUE(run({fetch(), ImportDb{chosen, c.keep, c.keep}}).ok());
    EXPECT_EQ(import_answer(), "import_db_done:50,50,500000") << told();
    EXPECT_EQ(faults(), Lines{});
    EXPECT_EQ(header_mode(live()), c.live) << "back in its own journal mode";
    EXPECT_EQ(column("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'events' ORDER BY name"),
              (Lines{"idx_events_natural", "idx_events_uniq_no_card", "idx_events_uniq_with_card"}));
    EXPECT_EQ(column("SELECT mac FROM devices ORDER BY mac"),
              c.keep ? (Lines{"AA:00:00:00:00:01", "AA:00:00:00:00:10"}) : Lines{"AA:00:00:00:00:10"});
    for (const auto& entry : fs::directory_iterator(folder())) {
        EXPECT_FALSE(platform::is_temporary_name(entry.path().filename().string())) << entry.path();
        EXPECT_FALSE(entry.path().filename().string().starts_with("quorv_pre_dedup_")) << entry.path();
    }
    EXPECT_TRUE(fs::exists(backups() / "temp_import.db"));
    if (c.restore) {
        EXPECT_EQ(header_mode(chosen), c.chosen) << "the chosen file only read";
    }

    sink = std::make_shared<RecordingSink>();
    log_.clear();
    ASSERT_TRUE(run({}).ok());
    EXPECT_EQ(faults(), Lines{});
    EXPECT_EQ(single("PRAGMA quick_check"), "ok");
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "500000");
    EXPECT_EQ(header_mode(live()), c.live);
}

INSTANTIATE_TEST_SUITE_P(Files, TenYearsImport, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return case_name(info.param); });

}  // namespace
}  // namespace quorv::test
