// Commands made from the lists a window showed before a database import replaced the data: each is
// refused in words once the import has begun to copy, and changes none of the imported rows; the
// commands not made from a list, and those after an import that never touched the data, go on.
#include "db/backup_files.h"
#include "live_database.h"
#include "worker_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using namespace db::cmd;
using db::ListedOwner;
using db::ListedWorker;
using db::WorkerTexts;

// Two workers with a tag each, a free tag, a recorder and its three events.
constexpr const char* kLive =
    "INSERT INTO workers (id, first_name, last_name, position, department) VALUES "
    "  (1, 'Anna', 'Nowak', '', ''), (2, 'Jan', 'Kowalski', '', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('00AA000001', 1), ('00BB000002', 2), ('00BB000009', NULL);"
    "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:02', 'Biuro', 513, 2);"
    "INSERT INTO events (id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) "
    "VALUES (1, 1, 1, 1, '2025-01-02T08:00:00Z', 'RFID', 'Start', 'USB'),"
    "  (2, 2, 2, 1, '2025-01-02T08:05:00Z', 'RFID', 'Start', 'USB'),"
    "  (3, 1, 1, 1, '2025-01-02T16:00:00Z', 'RFID', 'Stop', 'USB')";
// Another company's file: other workers under the same ids, the free tag 00BB000009 and two of the
// same numbers with other workers, the same recorder, events under the same ids.
constexpr const char* kChosen =
    "INSERT INTO workers (id, first_name, last_name, position, department) VALUES "
    "  (1, 'Olga', 'Zając', '', ''), (2, 'Piotr', 'Wrona', '', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('00AA000001', 2), ('00CC000003', 1), ('00BB000009', NULL);"
    "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:02', 'Biuro', 513, 2);"
    "INSERT INTO events (id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) "
    "VALUES (1, 2, 1, 1, '2024-06-03T07:00:00Z', 'RFID', 'Start', 'USB'),"
    "  (2, 1, 2, 1, '2024-06-03T07:10:00Z', 'RFID', 'Start', 'USB'),"
    "  (3, 2, 1, 1, '2024-06-03T15:00:00Z', 'RFID', 'Stop', 'USB')";
// A chosen file whose database refuses the recorders written into it: the import stops before its
// copy.
constexpr const char* kRefusingRecorders =
    "CREATE TRIGGER refuse_insert BEFORE INSERT ON devices BEGIN SELECT RAISE(ABORT, 'odmowa'); END;"
    "CREATE TRIGGER refuse_update BEFORE UPDATE ON devices BEGIN SELECT RAISE(ABORT, 'odmowa'); END";

const WorkerTexts kAnna{"Anna", "Nowak", "", ""};
const WorkerTexts kJan{"Jan", "Kowalski", "", ""};

struct CommandsAfterImport : WorkerFixture {
    fs::path chosen() const { return temp_ / "in" / "inna-firma.db"; }

    // The live database and the chosen file as seeded (`extra` after the chosen file's rows), a sink
    // with no posts, and the read of the lists the worker shows at its start, before any import.
    db::ListsRead reset(const std::string& extra = {}) {
        for (const auto& [file, sql] : {std::pair{db::database_path(documents()), std::string(kLive)},
                                        std::pair{chosen(), std::string(kChosen) + ";" + extra}}) {
            fs::remove(file);
            fs::create_directories(file.parent_path());
            auto conn = db::open_database(file);
            EXPECT_TRUE(conn.ok());
            auto seeded = conn->exec(sql);
            EXPECT_TRUE(seeded.ok()) << seeded.error().message;
        }
        sink = std::make_shared<RecordingSink>();
        EXPECT_TRUE(run({}).ok());
        const db::ListsRead shown = sink->last_snapshot().lists_read;
        EXPECT_NE(shown, 0u);
        sink = std::make_shared<RecordingSink>();
        log_.clear();
        return shown;
    }
    std::string rows_of(const fs::path& file) {
        auto conn = db::Database::open(file);
        EXPECT_TRUE(conn.ok());
        return dump_rows(*conn);
    }
};

// Every kind of command a window makes from its lists, made before the import and sent after it:
// each is logged and told as refused, the counts answer as not counted, and the live database holds
// exactly the chosen file's rows.
TEST_F(CommandsAfterImport, ACommandMadeFromTheListsBeforeTheImportIsRefusedInWords) {
    const db::ListsRead before = reset();
    const std::string imported = rows_of(chosen());
    const std::string refused = ": dane zmieniły się po imporcie bazy danych";
    struct Case {
        db::DbCommand command;
        std::vector<std::string> answers;  // the posts
        std::string logged;                 // the error line
    };
    const std::vector<Case> cases{
        {EditWorker{{2, kJan, before}, {"Jan", "Nowy", "", ""}, {}, 7},
         {"change_not_stored:EditWorker|Jan Kowalski|refusal:DataReplaced", "worker_edit_answered:7"},
         "Odrzucono zmianę danych pracownika Jan Kowalski" + refused},
        {DeleteWorker{{1, kAnna, before}, {}, std::vector<std::string>{"00AA000001"}},
         {"change_not_stored:DeleteWorker|Anna Nowak|refusal:DataReplaced"},
         "Odrzucono usunięcie pracownika Anna Nowak" + refused},
        {CountWorkerEvents{{1, kAnna, before}}, {"worker_events_counted:1=-1"},
         "Odrzucono liczenie zdarzeń pracownika Anna Nowak" + refused},
        {AddTag{"00DD000004", 2, "Jan Kowalski", {}, before}, {"change_not_stored:AddTag|00DD000004|refusal:DataReplaced"},
         "Odrzucono dodanie znacznika 00DD000004" + refused},
        {AssignTag{true, 1, "Anna Nowak", "00BB000009", {}, ListedOwner{std::nullopt, before}},
         {"change_not_stored:AssignTag|00BB000009|refusal:DataReplaced"},
         "Odrzucono przypisanie znacznika 00BB000009" + refused},
        {AssignTag{false, std::nullopt, std::nullopt, "00AA000001", {}, ListedOwner{1, before}},
         {"change_not_stored:UnassignTag|00AA000001|refusal:DataReplaced"},
         "Odrzucono usunięcie przypisania znacznika 00AA000001" + refused},
        {DeleteTag{"00BB000009", {}, ListedOwner{std::nullopt, before}},
         {"change_not_stored:DeleteTag|00BB000009|refusal:DataReplaced"},
         "Odrzucono usunięcie znacznika 00BB000009" + refused},
        {CheckAndDeleteTag{"00BB000009", {}, ListedOwner{std::nullopt, before}},
         {"change_not_stored:DeleteTag|00BB000009|refusal:DataReplaced"},
         "Odrzucono usunięcie znacznika 00BB000009" + refused},
        {AddEvent{"Stop", 2, "Jan Kowalski", "00BB000002", "RFID", "2025-01-02T16:05:00Z", before},
         {"change_not_stored:AddEvent|Jan Kowalski, 02-01-2025 16:05|refusal:DataReplaced"},
         "Odrzucono dodanie zdarzenia Jan Kowalski, 02-01-2025 16:05" + refused},
        {EditEvent{2, 2, "00BB000002", "RFID", "2025-01-02T08:15:00Z", "Start", {}, before},
         {"change_not_stored:EditEvent||refusal:DataReplaced"}, "Odrzucono zmianę zdarzenia 2" + refused},
        {DeleteEvent{2, {}, before}, {"change_not_stored:DeleteEvent||refusal:DataReplaced"},
         "Odrzucono usunięcie zdarzenia 2" + refused},
        {DeleteDevice{"AA:00:00:00:00:02", before}, {"change_not_stored:DeleteRecorder|AA:00:00:00:00:02|refusal:DataReplaced"},
         "Odrzucono usunięcie urządzenia AA:00:00:00:00:02" + refused},
        {CountDeviceEvents{"AA:00:00:00:00:02", before}, {"device_events_counted:AA:00:00:00:00:02=-1"},
         "Odrzucono liczenie zdarzeń urządzenia AA:00:00:00:00:02" + refused},
    };
    std::vector<db::DbCommand> commands{ImportDb{chosen(), false}};
    std::vector<std::string> answers{"import_db_done:2,3,3"};
    for (const Case& c : cases) {
        commands.push_back(c.command);
        answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    }
    ASSERT_TRUE(run(commands).ok());

    EXPECT_EQ(sink->answers(), answers);
    for (const Case& c : cases) EXPECT_TRUE(log_.contains("[ERROR] " + c.logged)) << c.logged;
    EXPECT_FALSE(log_.contains("Błąd obsługi komunikatu"));
    EXPECT_EQ(rows_of(db::database_path(documents())), imported) << "the imported rows as the chosen file has them";
}

// A tag's delete and a worker's edit made before the import, and a worker typed into the add form:
// after an import whose copy began, also one undone when its copy met a chosen file written over
// since its check, the two are refused; after a chosen file refused before anything was copied, also
// one that refuses the recorders to keep, the data is the one they were made from and they go on.
// The typed worker is added after each.
TEST_F(CommandsAfterImport, OnlyAnImportThatBeganToCopyRefusesThem) {
    const struct {
        const char* what;
        std::string chosen_extra;  // run in the chosen file after its rows
        bool written_over;         // by another program as the copy begins
        bool keep_devices;
        bool refused;
        std::string result;  // the import's answer
    } cases[] = {
        {"an import", "", false, false, true, "import_db_done:2,3,3"},
        {"an import undone after its copy began", "", true, false, true,
         "import_db_failed:chosen file damaged|file is not a database"},
        {"a chosen file refused before its copy", "DROP TABLE events", false, false, false,
         "import_db_failed:chosen file not ours|"},
        {"a chosen file that refuses the recorders to keep", kRefusingRecorders, false, true, false,
         "import_db_failed:devices not kept|odmowa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const db::ListsRead before = reset(c.chosen_extra);
        log_.on_line = [&](const std::string& line) {
            if (!c.written_over || line.find("Starting database import from") == std::string::npos) return;
            std::fstream(chosen(), std::ios::binary | std::ios::in | std::ios::out) << "Notatka, nie baza";
        };
        ASSERT_TRUE(run({ImportDb{chosen(), c.keep_devices}, DeleteTag{"00BB000009", {}, ListedOwner{std::nullopt, before}},
                         EditWorker{{2, kJan, before}, {"Jan", "Nowy", "", ""}, {}, 3}, AddWorker{{"Ewa", "Lis", "", ""}, 1}})
                        .ok());
        log_.on_line = {};
        const std::vector<std::string> answers = sink->answers();
        ASSERT_EQ(answers.size(), 5u);
        EXPECT_TRUE(answers[0].starts_with(c.result)) << answers[0];
        if (c.refused) {
            EXPECT_EQ(answers[1], "change_not_stored:DeleteTag|00BB000009|refusal:DataReplaced");
            EXPECT_EQ(answers[2], "change_not_stored:EditWorker|Jan Kowalski|refusal:DataReplaced");
            EXPECT_EQ(single("SELECT COUNT(*) FROM cards WHERE token = '00BB000009'"), "1");
        } else {
            EXPECT_EQ(answers[1], "tag_selection_cleared");
            EXPECT_TRUE(answers[2].starts_with("worker_edited:2:Jan|Nowy")) << answers[2];
            EXPECT_EQ(single("SELECT COUNT(*) FROM cards WHERE token = '00BB000009'"), "0");
        }
        EXPECT_EQ(answers[3], "worker_edit_answered:3") << "the edit is no longer on its way";
        EXPECT_TRUE(answers[4].starts_with("worker_added:")) << answers[4];
        EXPECT_EQ(single("SELECT COUNT(*) FROM workers WHERE first_name = 'Ewa'"), "1");
    }
}

// The first lists read after an import are the imported data's: a command made from them goes on,
// one made from the read just before them is refused. The worker runs on a thread of its own, so that
// the commands are made from what it posted after the import.
TEST_F(CommandsAfterImport, ACommandMadeFromTheFirstReadAfterTheImportGoesOn) {
    for (const bool from_first_read : {true, false}) {
        SCOPED_TRACE(from_first_read ? "made from the first read after the import" : "made from the read before it");
        reset();
        auto [sender, receiver] = make_channel<db::DbCommand>();
        std::thread worker([&, receiver = std::move(receiver)]() mutable {
            EXPECT_TRUE(db::db_worker_loop(std::move(receiver), sink, documents()).ok());
        });
        // The worker ends once no command can come, however the test ends.
        const std::shared_ptr<void> ended(nullptr, [&](void*) {
            sender = {};
            worker.join();
        });
        const auto posted = [&](const std::string& post) {
            const auto answers = sink->answers();
            return std::ranges::find(answers, post) != answers.end();
        };
        const auto wait_for = [](const auto& done) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!done() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return done();
        };
        ASSERT_TRUE(wait_for([&] { return sink->snapshots().size() >= 2; })) << "the start's lists shown";
        const std::size_t shown_at_start = sink->snapshots().size();
        ASSERT_TRUE(sender.send(ImportDb{chosen(), false}).ok());
        ASSERT_TRUE(wait_for([&] { return posted("import_db_done:2,3,3"); }));
        // The imported lists, posted with the import's answer just before it.
        const std::vector<std::string> posts = sink->posts();
        const auto done = std::ranges::find(posts, "import_db_done:2,3,3");
        const auto shown = static_cast<std::size_t>(std::count(posts.begin(), done, "snapshot"));
        ASSERT_GT(shown, shown_at_start);
        const db::ListsRead first = sink->snapshots()[shown - 1].lists_read;
        const db::ListsRead read = from_first_read ? first : first - 1;
        const WorkerTexts piotr{"Piotr", "Wrona", "", ""};
        ASSERT_TRUE(sender.send(DeleteTag{"00BB000009", {}, ListedOwner{std::nullopt, read}}).ok());
        ASSERT_TRUE(sender.send(EditWorker{{2, piotr, read}, {"Piotr", "Nowy", "", ""}, {}, 5}).ok());
        ASSERT_TRUE(wait_for([&] { return posted("worker_edit_answered:5"); })) << "both answered, in turn";

        const std::vector<std::string> answers = sink->answers();
        const auto edit = std::ranges::find_if(answers, [](const std::string& a) {
            return a.starts_with("worker_edited:2:") || a.starts_with("change_not_stored:EditWorker");
        });
        ASSERT_NE(edit, answers.end());
        if (from_first_read) {
            EXPECT_TRUE(edit->starts_with("worker_edited:2:Piotr|Nowy")) << *edit;
            EXPECT_TRUE(posted("tag_selection_cleared"));
            EXPECT_EQ(single("SELECT last_name FROM workers WHERE id = 2"), "Nowy");
            EXPECT_EQ(single("SELECT COUNT(*) FROM cards WHERE token = '00BB000009'"), "0");
        } else {
            EXPECT_EQ(*edit, "change_not_stored:EditWorker|Piotr Wrona|refusal:DataReplaced");
            EXPECT_TRUE(posted("change_not_stored:DeleteTag|00BB000009|refusal:DataReplaced"));
            EXPECT_EQ(single("SELECT last_name FROM workers WHERE id = 2"), "Wrona");
            EXPECT_EQ(single("SELECT COUNT(*) FROM cards WHERE token = '00BB000009'"), "1");
        }
    }
}

}  // namespace
}  // namespace quorv::test
