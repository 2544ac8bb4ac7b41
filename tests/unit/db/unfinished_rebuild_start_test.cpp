// A start that cannot finish the rebuild of `cards` an older version left unfinished, or cannot
// look for it: it stops in words before anything could lose a tag, leaves no copy of a file it did
// not change, and the next start that can finishes the rebuild.
#include "db/unfinished_cards_rebuild.h"
#include "db/unreadable_database.h"
#include "fixture.h"
#include "live_database.h"
#include "support/held_database.h"
#include "support/older_cards_files.h"
#include "support/unwritable.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The older file whose tags are all in the old table, the events naming it: the first reload's
// cleanup would delete every event of a start that went on without the finish.
class UnfinishedRebuildStart : public WorkerFixture {
protected:
    void SetUp() override {
        fs::remove(file());
        db::test::write_fixture(file(), older().sql);
        auto db = db::Database::open(file());
        ASSERT_TRUE(db.ok());
        old_table_ = old_cards_table(*db);
        bytes_ = file_bytes(file());
    }

    static const OlderCardsFile& older() { return older_cards_files().front(); }
    fs::path file() const { return db::database_path(documents()); }
    fs::path folder() const { return file().parent_path(); }

    Lines copies() const {
        Lines names;
        for (const auto& entry : fs::directory_iterator(folder()))
            if (entry.path().filename().string().starts_with("quorv_pre_dedup_"))
                names.push_back(entry.path().filename().string());
        return names;
    }

    std::string held_text() const {
        return "Baza danych jest używana przez inny program.\n" + file().string() +
               "\n\nZamknij program, który korzysta z tego pliku, i uruchom aplikację ponownie."
               "\n\nAplikacja zostanie zamknięta.";
    }

    // The file kept every byte and no copy of it is left.
    void expect_unchanged() const {
        EXPECT_TRUE(file_bytes(file()) == bytes_) << "the file as it was";
        EXPECT_EQ(copies(), Lines{});
        EXPECT_FALSE(log_.contains("cleanup_inconsistent_events"));
    }

    // The next start finishes the rebuild: every event keeps its tag, the one copy holds the old table.
    void expect_next_start_finishes() {
        sink = std::make_shared<RecordingSink>();
        log_.clear();
        ASSERT_TRUE(run({}).ok());
        EXPECT_EQ(sink->unreadable_texts(), Lines{});
        EXPECT_FALSE(log_.contains("cleanup_inconsistent_events"));
        auto db = db::Database::open(file());
        ASSERT_TRUE(db.ok());
        expect_opened_older_file(*db, older(), old_table_, folder());
    }

    Lines old_table_;
    std::string bytes_;
};

// Another program holds the file exactly across the look for the old table, and lets it go at once:
// the finish stops there, told as the file held, and the next start finishes it.
TEST_F(UnfinishedRebuildStart, ALookForTheOldTableThatFailsStopsTheOpening) {
    {
        auto db = db::Database::open(file());
        ASSERT_TRUE(db.ok());
        HeldDatabase holder(file());
        ASSERT_NO_FATAL_FAILURE(holder.hold());
        log_.on_line = [&](const std::string& line) {
            if (line.find("Błąd wyszukiwania tabeli _cards_old") != std::string::npos) holder.release();
        };
        db::SafetyCopy safety_copy(file());
        const auto unfinished = db::finish_cards_rebuild(*db, safety_copy);
        log_.on_line = {};
        holder.release();

        ASSERT_TRUE(unfinished.has_value()) << "the opening stops";
        EXPECT_FALSE(unfinished->looked_up);
        EXPECT_EQ(log_.entries(), Lines{"[ERROR] Błąd wyszukiwania tabeli _cards_old — przerywam otwieranie bazy "
                                        "danych: database is locked"});
        EXPECT_EQ(db::unreadable_database_text(db::describe_unfinished_rebuild(file(), *unfinished)), held_text());
        EXPECT_EQ(old_cards_table(*db), old_table_) << "readable again, the old table still there";
    }
    expect_unchanged();
    expect_next_start_finishes();
}

class HeldAtTheFinish : public UnfinishedRebuildStart, public ::testing::WithParamInterface<Hold> {};

// Held from the look for the old table on: held exclusively, the copy cannot be read; with an
// unsaved change, the copy is written and the finish refused, rolled back, and its copy removed.
// Either way the start stops, told as the file held, and the next start finishes the rebuild.
TEST_P(HeldAtTheFinish, TheStartStopsAsHeldAndLeavesNoCopy) {
    HeldDatabase holder(file());
    log_.on_line = [&](const std::string& line) {
        if (line.find("Wykryto tabelę _cards_old") != std::string::npos) holder.hold(GetParam());
        if (line.find("[ERROR]") != std::string::npos) holder.release();
    };
    EXPECT_FALSE(run({}).ok());
    log_.on_line = {};
    holder.release();

    EXPECT_EQ(sink->posts(), Lines{"database_held:database is locked"});
    EXPECT_EQ(sink->unreadable_texts(), Lines{held_text()});
    EXPECT_TRUE(log_.contains(GetParam() == Hold::exclusive
                                  ? "[ERROR] Błąd kopii zapasowej przed dokończeniem przebudowy tabeli cards — "
                                    "przerywam otwieranie bazy danych: database is locked"
                                  : "[INFO] Usunięto kopię zapasową przed dokończeniem przebudowy tabeli cards (baza "
                                    "danych nie została zmieniona): "))
        << ::testing::PrintToString(log_.entries());
    expect_unchanged();
    expect_next_start_finishes();
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldAtTheFinish, ::testing::ValuesIn(kHolds), hold_name);

// A file that refuses writes in a folder that takes them: every start stops with a box that asks
// for the right to write to that file, naming it, and writes no copy; once it may be written the
// start finishes the rebuild.
TEST_F(UnfinishedRebuildStart, AFileThatRefusesWritesIsNamedAndGetsNoCopyAtEachStart) {
    {
        Unwritable unwritable(file());
        if (!unwritable.refused()) GTEST_SKIP() << "the file system lets this process write a file without rights";
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            sink = std::make_shared<RecordingSink>();
            log_.clear();
            EXPECT_FALSE(run({}).ok());
            const Lines texts = sink->unreadable_texts();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_TRUE(texts[0].ends_with("\n\nBaza danych nie została zmieniona. Nadaj prawo zapisu do pliku:\n" +
                                           file().string() +
                                           "\ni uruchom aplikację ponownie.\n\nAplikacja zostanie zamknięta."))
                << texts[0];
            EXPECT_NE(texts[0].find("Naprawa nie powiodła się: brak prawa zapisu ("), std::string::npos) << texts[0];
            EXPECT_TRUE(log_.contains("[ERROR] Błąd dokończenia przebudowy tabeli cards: brak prawa zapisu do pliku " +
                                      file().string() + ": "));
            expect_unchanged();
        }
    }
    expect_next_start_finishes();
}

// The words of a look for the old table that failed otherwise than held: what could not be checked.
TEST(UnfinishedRebuildText, AFailedLookSaysTheCheckFailedNotTheRepair) {
    const fs::path file = "/home/anna/Dokumenty/Brannomark/quorv.db";
    const db::UnfinishedCardsRebuild unfinished{.error = {"disk I/O error", 0, SQLITE_IOERR_READ}, .looked_up = false};
    EXPECT_EQ(db::unreadable_database_text(db::describe_unfinished_rebuild(file, unfinished)),
              "Nie można otworzyć bazy danych przed sprawdzeniem, czy nie wymaga ona dokończenia naprawy, którą mogła "
              "przerwać starsza wersja programu (przebudowy tabeli znaczników RFID):\n" +
                  file.string() +
                  "\n\nNie udało się tego sprawdzić: błąd odczytu lub zapisu dysku (disk I/O error).\n\nBaza danych "
                  "nie została zmieniona. Sprawdź, czy dysk z folderem bazy danych jest dostępny, i uruchom aplikację "
                  "ponownie.\n\nAplikacja zostanie zamknięta.");
}

}  // namespace
}  // namespace quorv::test
