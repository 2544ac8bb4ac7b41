// A database import, or a backup's restore, asked to keep the recorders known before, while another
// program holds quorv.db or the file to import refuses them: either every kept recorder is in the
// database from the copy on, or the user is told and the database is as it was.
#include "db/backup_files.h"
#include "live_database.h"
#include "support/held_database.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using db::cmd::ImportDb;

// A recorder the chosen file lacks, and one renamed since the file was made.
constexpr const char* kLive =
    "INSERT INTO workers (first_name, last_name) VALUES ('Anna', 'Zielińska');"
    "INSERT INTO devices (mac, alias, server_auth, model_number, connection) VALUES "
    "('AA:00:00:00:00:01', 'Hala', 'token', 513, 2), ('AA:00:00:00:00:02', 'Biuro-nowe', NULL, 512, 3)";
// The chosen file: its own worker, the renamed recorder under its old alias and one of its own.
constexpr const char* kChosen =
    "INSERT INTO workers (first_name, last_name) VALUES ('Jan', 'Importowany');"
    "INSERT INTO devices (mac, alias, model_number, connection) VALUES "
    "('AA:00:00:00:00:02', 'Biuro', 512, 3), ('AA:00:00:00:00:03', 'Magazyn', 513, 3)";
// A chosen file whose database refuses every recorder written into it.
constexpr const char* kRefusingRecorders =
    "CREATE TRIGGER refuse_insert BEFORE INSERT ON devices BEGIN SELECT RAISE(ABORT, 'odmowa'); END;"
    "CREATE TRIGGER refuse_update BEFORE UPDATE ON devices BEGIN SELECT RAISE(ABORT, 'odmowa'); END";

constexpr const char* kRecorders = "SELECT mac, alias, server_auth FROM devices ORDER BY mac";
const std::vector<std::string> kRecordersBefore{"AA:00:00:00:00:01|Hala|token", "AA:00:00:00:00:02|Biuro-nowe|NULL"};
const std::vector<std::string> kRecordersKept{"AA:00:00:00:00:01|Hala|token", "AA:00:00:00:00:02|Biuro-nowe|NULL",
                                              "AA:00:00:00:00:03|Magazyn|NULL"};
// The devices view's rows of the live database as seeded, newest first.
const std::vector<std::string> kShownBefore{"AA:00:00:00:00:02|Biuro-nowe", "AA:00:00:00:00:01|Hala"};

class ImportKeepingRecorders : public WorkerFixture {
protected:
    struct Source {
        const char* what;
        fs::path file;
    };
    // A file from elsewhere, a backup's restore, and the safety copy of the last import.
    std::vector<Source> sources() const {
        const fs::path backups = backups_folder(documents());
        return {{"import", temp_ / "in" / "other.db"},
                {"restore of a backup", backups / "QUORV_2026-01-05-08-00-00.db"},
                {"restore of the safety copy", import_safety_copy_path(documents())}};
    }
    fs::path live_file() const { return db::database_path(documents()); }

    // The live database as seeded, Backups holding nothing but the chosen file, and a sink with no
    // posts; `extra` runs in the chosen file after its rows.
    void reset(const Source& source, const std::string& extra = {}) {
        fs::remove_all(backups_folder(documents()));
        for (const auto& [file, sql] : {std::pair{live_file(), std::string(kLive)},
                                        std::pair{source.file, std::string(kChosen) + ";" + extra}}) {
            fs::remove(file);
            fs::create_directories(file.parent_path());
            auto conn = db::open_database(file);
            ASSERT_TRUE(conn.ok());
            auto seeded = conn->exec(sql);
            ASSERT_TRUE(seeded.ok()) << seeded.error().message;
        }
        sink = std::make_shared<RecordingSink>();
    }
    std::string rows_of(const fs::path& file) {
        auto conn = db::Database::open(file);
        EXPECT_TRUE(conn.ok());
        return dump_rows(*conn);
    }
    // The files in Backups by name, none when there is no folder.
    std::vector<std::string> backups() const {
        std::vector<std::string> names;
        std::error_code no_folder;
        for (const auto& entry : fs::directory_iterator(backups_folder(documents()), no_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Holds the live file from the worker's first wait for a command until the import's read of the
    // recorders to keep has failed, so that what follows finds the file free, or else until the
    // import tells that it failed.
    void hold_from_the_first_wait(HeldDatabase& holder, Hold how) {
        RecordingSink* posts = sink.get();
        sink->on_post = [posts, &holder, how](const std::string& kind) {
            if (kind == "snapshot" && posts->snapshots().size() == 2) holder.hold(how);
            if (kind == "import_db_failed") holder.release();
        };
        log_.on_line = [&holder](const std::string& line) {
            if (line.find("Błąd odczytu urządzeń przed importem") != std::string::npos) holder.release();
        };
    }
    // Devices view rows as "mac|alias".
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const db::DeviceRow& row : sink->last_devices()) out.push_back(row.mac + "|" + row.alias);
        return out;
    }
};

class HeldAtTheRead : public ImportKeepingRecorders, public ::testing::WithParamInterface<Hold> {};

// Held from before the import. Held exclusively, the recorders to keep cannot be read, and the file
// is free again right after that wait: the import stops there all the same. With an unsaved change
// they are read, and the copy into the held file is refused and undone. Either way the user is
// told, the database, its recorders and the chosen file are as they were; with the file free the
// same import keeps the recorders.
TEST_P(HeldAtTheRead, TheImportTellsItAndLeavesTheDatabaseOrKeepsTheRecordersOnceFree) {
    const bool exclusive = GetParam() == Hold::exclusive;
    const std::string told = exclusive ? "import_db_failed:devices not read|busy" : "import_db_failed:busy";
    const std::string logged = exclusive ? "[ERROR] Błąd odczytu urządzeń przed importem: database is locked"
                                         : "[ERROR] Błąd importu bazy danych: database is locked";
    for (const Source& source : sources()) {
        SCOPED_TRACE(source.what);
        ASSERT_NO_FATAL_FAILURE(reset(source));
        log_.clear();
        const std::string before = rows_of(live_file());
        const std::string chosen = rows_of(source.file);
        const std::vector<std::string> files_before = backups();
        HeldDatabase holder(live_file());
        hold_from_the_first_wait(holder, GetParam());

        ASSERT_TRUE(run({ImportDb{source.file, true, true}}).ok());
        log_.on_line = {};
        holder.release();
        EXPECT_EQ(sink->answers(), std::vector<std::string>{told});
        EXPECT_TRUE(log_.contains(logged));
        EXPECT_EQ(rows_of(live_file()), before);
        EXPECT_EQ(column(kRecorders), kRecordersBefore);
        EXPECT_EQ(shown(), kShownBefore);
        EXPECT_EQ(rows_of(source.file), chosen);
        if (exclusive) {
            EXPECT_EQ(backups(), files_before) << "neither the backup nor the safety copy made";
            EXPECT_FALSE(log_.contains("Starting database import"));
        }

        sink = std::make_shared<RecordingSink>();
        ASSERT_TRUE(run({ImportDb{source.file, true, true}}).ok());
        EXPECT_EQ(sink->answers(), std::vector<std::string>{"import_db_done:1,0,0"});
        EXPECT_EQ(single("SELECT last_name FROM workers"), "Importowany");
        EXPECT_EQ(column(kRecorders), kRecordersKept);
    }
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldAtTheRead, ::testing::ValuesIn(kHolds), hold_name);

// The kept recorders are in the imported data from the moment the copy into the live database is
// done, as another program reading the file then finds them, beside the chosen file's own worker
// and recorders, and they are told back once that copy is done. The chosen file keeps its bytes and
// Backups holds nothing but what it held and the new safety copy: the private copy is gone.
TEST_F(ImportKeepingRecorders, TheKeptRecordersAreInTheImportedDataFromTheMomentItIsCopied) {
    for (const Source& source : sources()) {
        SCOPED_TRACE(source.what);
        ASSERT_NO_FATAL_FAILURE(reset(source));
        log_.clear();
        const bool safety_copy_chosen = source.file == import_safety_copy_path(documents());
        const std::string before = rows_of(live_file());
        const std::string chosen_bytes = file_bytes(source.file);
        std::vector<std::string> files_after = backups();
        if (!safety_copy_chosen) files_after.push_back("temp_import.db");
        std::sort(files_after.begin(), files_after.end());
        std::vector<std::string> at_the_copy;
        log_.on_line = [&](const std::string& line) {
            if (line.find("Database import completed successfully") == std::string::npos) return;
            at_the_copy = column(kRecorders);
            at_the_copy.push_back(single("SELECT group_concat(last_name) FROM workers"));
        };

        ASSERT_TRUE(run({ImportDb{source.file, true, false}}).ok());
        log_.on_line = {};
        EXPECT_EQ(sink->answers(), std::vector<std::string>{"import_db_done:1,0,0"});
        std::vector<std::string> kept_and_imported = kRecordersKept;
        kept_and_imported.push_back("Importowany");
        EXPECT_EQ(at_the_copy, kept_and_imported) << "the live file as the copy left it";
        EXPECT_EQ(column(kRecorders), kRecordersKept);
        EXPECT_EQ(single("SELECT last_name FROM workers"), "Importowany");
        const auto entries = log_.entries();
        const auto at = [&](const std::string& line) { return std::ranges::find(entries, line) - entries.begin(); };
        EXPECT_LT(at("[INFO] Database import completed successfully from " + source.file.string()),
                  at("[INFO] Przywrócono 2 urządzeń po imporcie"))
            << "told back once the copy is done";
        EXPECT_EQ(std::ranges::count(entries, "[INFO] Przywrócono 2 urządzeń po imporcie"), 1);
        EXPECT_EQ(backups(), files_after);
        if (safety_copy_chosen) {
            EXPECT_EQ(rows_of(source.file), before) << "the new safety copy in its place";
        } else {
            EXPECT_TRUE(file_bytes(source.file) == chosen_bytes) << "the chosen file is only read";
        }
    }
}

// A file to import that refuses the kept recorders: the user is told they could not be written
// into it and that the database was not changed. The copy into the live database never began: the
// database, its recorders and the devices view, the chosen file and Backups are as they were.
TEST_F(ImportKeepingRecorders, KeptRecordersTheFileToImportRefusesLeaveEverythingAsItWas) {
    for (const Source& source : sources()) {
        SCOPED_TRACE(source.what);
        ASSERT_NO_FATAL_FAILURE(reset(source, kRefusingRecorders));
        log_.clear();
        const std::string before = rows_of(live_file());
        const std::string chosen_bytes = file_bytes(source.file);
        const std::vector<std::string> files_before = backups();

        ASSERT_TRUE(run({ImportDb{source.file, true, false}}).ok());
        EXPECT_EQ(sink->answers(), std::vector<std::string>{"import_db_failed:devices not kept|odmowa"});
        EXPECT_TRUE(log_.contains("[ERROR] Błąd przywracania danych urządzeń po imporcie: odmowa"));
        EXPECT_FALSE(log_.contains("Starting database import"));
        EXPECT_EQ(rows_of(live_file()), before);
        EXPECT_EQ(column(kRecorders), kRecordersBefore);
        EXPECT_EQ(shown(), kShownBefore);
        EXPECT_TRUE(file_bytes(source.file) == chosen_bytes) << "the chosen file is only read";
        EXPECT_EQ(backups(), files_before) << "no safety copy made, no private copy left";
    }
}

}  // namespace
}  // namespace quorv::test
