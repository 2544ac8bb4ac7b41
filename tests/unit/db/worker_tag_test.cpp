#include "db/snapshot_queries.h"
#include "support/same_name_workers.h"
#include "worker_fixture.h"

#include <algorithm>
#include <fstream>

namespace quorv::test {
namespace {

using namespace db::cmd;
using db::WorkerTexts;

constexpr const char* kAnnaWithTags =
    "INSERT INTO workers (id, first_name, last_name, position, department) VALUES (1, 'Anna', 'Lis', 'P', 'D');"
    "INSERT INTO cards (id, token, worker_id) VALUES (1, 'T1', 1), (2, 'T2', 1), (3, 'FREE', NULL);";

using WorkersAndTags = WorkerFixture;

// A repeated add names the stored worker by his id: one added before in the same run but not last,
// and one stored before the run with NULL for his empty texts. Each answer hands back its add's number.
TEST_F(WorkersAndTags, AddWorkerStoresItAndNamesItForTheTagPopups) {
    seed("INSERT INTO workers (id, first_name, last_name, position, department) VALUES (5, 'Ewa', 'Lis', NULL, NULL)");
    const WorkerTexts anna{"Anna", "Lis", "Kadry", "Biuro"};
    ASSERT_TRUE(run({AddWorker{anna, 1}, AddWorker{{"Jan", "Bak", "", ""}, 2}, AddWorker{anna, 3},
                     AddWorker{{"Ewa", "Lis", "", ""}, 4}})
                    .ok());
    EXPECT_EQ(column("SELECT id, first_name, last_name, position, department FROM workers ORDER BY id"),
              (std::vector<std::string>{"5|Ewa|Lis|NULL|NULL", "6|Anna|Lis|Kadry|Biuro", "7|Jan|Bak||"}));
    EXPECT_TRUE(log_.contains("[INFO] DB: Adding worker: Anna Lis with Position: Kadry and Department: Biuro"));
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"worker_added:6:Anna Lis#1", "worker_added:7:Jan Bak#2",
                                                         "worker_added:6:Anna Lis#3", "worker_added:5:Ewa Lis#4"}));
    // The command's own snapshot holds each worker once, even after the repeated adds.
    for (const auto& snapshot : sink->snapshots()) EXPECT_LE(snapshot.workers.size(), 3u);
}

TEST_F(WorkersAndTags, EditWorkerRenamesAndKeepsTagsAndEvents) {
    seed(std::string(kAnnaWithTags) +
         "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
         "VALUES (1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB')");
    ASSERT_TRUE(run({EditWorker{{1, {"Anna", "Lis", "P", "D"}}, {"Anna", "Lis-Nowak", "P2", "D"}}}).ok());
    EXPECT_FALSE(log_.contains("Błąd obsługi komunikatu"));
    EXPECT_EQ(column("SELECT id, last_name, position FROM workers"), std::vector<std::string>{"1|Lis-Nowak|P2"});
    EXPECT_EQ(single("SELECT COUNT(*) FROM cards WHERE worker_id = 1"), "2");
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "1");
    EXPECT_EQ(sink->last_snapshot().names, std::vector<std::string>{"Anna Lis-Nowak"});
}

TEST_F(WorkersAndTags, EditWorkerSucceedsWhenItsRowChangedThoughTheListsPredateTheWorker) {
    int snapshots = 0;
    sink->on_post = [&](const std::string& kind) {
        if (kind == "snapshot" && ++snapshots == 2)
            seed("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Lis', '', '')");
    };
    ASSERT_TRUE(run({EditWorker{{1, {"Anna", "Lis", "", ""}}, {"Anna", "Nowak", "", ""}}}).ok());
    EXPECT_FALSE(log_.contains("Błąd obsługi komunikatu"));
    EXPECT_EQ(single("SELECT last_name FROM workers"), "Nowak");
}

// Each of two workers of one display name is named by his id: he gets the tags and events given
// him, his tags alone are offered for his events, only his hand-entered events are counted for him,
// and deleting the other leaves him every tag, event and correction.
TEST_F(WorkersAndTags, EachOfTwoWorkersOfOneNameIsNamedByHisId) {
    seed(kSameNameWorkers);
    const WorkerTexts storeman{"Jan", "Kowalski", "Magazynier", "Magazyn"};
    const WorkerTexts driver{"Jan", "Kowalski", "Kierowca", "Transport"};
    ASSERT_TRUE(run({GetTagsForWorker{1}, GetTagsForWorker{2}, AddTag{"00000000C2", 2, "Jan Kowalski"},
                     AssignTag{true, 2, "Jan Kowalski", "00000000F2"},
                     AddEvent{"Break", 2, "Jan Kowalski", "00000000B1", "RFID", "2026-03-03T12:00:00Z"},
                     EditEvent{5, 2, "00000000B1", "RFID", "2026-03-03T16:30:00Z", "Stop"},
                     CountWorkerEvents{{1, storeman}}, CountWorkerEvents{{2, driver}}, DeleteWorker{{1, storeman}}})
                    .ok());
    EXPECT_EQ(sink->answers(),
              (std::vector<std::string>{"add_event_tags:1=00000000A1", "add_event_tags:2=00000000B1",
                                        "tag_selected:00000000C2", "tag_selected:00000000F2", "event_shown:7",
                                        "worker_events_counted:1=1", "worker_events_counted:2=2",
                                        "worker_selection_cleared"}));
    EXPECT_TRUE(log_.contains("[INFO] DB: Adding tag: 00000000C2 for Some(\"Jan Kowalski\")"));
    EXPECT_TRUE(log_.contains("[INFO] DB: Adding event: \"00000000B1\" \"Jan Kowalski\" RFID at 2026-03-03T12:00:00Z"));
    EXPECT_EQ(column("SELECT id, position FROM workers"), std::vector<std::string>{"2|Kierowca"});
    EXPECT_EQ(column("SELECT token, worker_id FROM cards ORDER BY token"),
              (std::vector<std::string>{"00000000A1|NULL", "00000000B1|2", "00000000C2|2", "00000000F1|NULL",
                                        "00000000F2|2", "00000000F3|NULL"}));
    // The storeman's hand-entered event went with him; his recorder events stay.
    EXPECT_EQ(column("SELECT id, worker_id, event_source, based_on_event_id FROM events ORDER BY id"),
              (std::vector<std::string>{"1|NULL|USB|NULL", "2|NULL|USB|NULL", "4|NULL|USB|NULL",
                                        "5|NULL|DELETED|NULL", "6|2|APP|NULL", "7|2|APP|5"}));
}

// Each refusal is logged in Polish as a refusal, naming the worker and why, and told to the user as
// its kind of refusal; the worker loop sees no failure of its own. SQLite's own refusal is told with
// its message and logged by the loop. A worker deleted since the list was read is told apart from
// one changed since; nothing is written for any of them. Each edit's number comes back after it is
// told, so the window no longer shows it as on its way.
TEST_F(WorkersAndTags, EditWorkerRefusals) {
    seed(std::string(kAnnaWithTags) +
         "INSERT INTO workers (id, first_name, last_name, position, department) VALUES (2, 'Jan', 'Bak', 'P', 'D'),"
         "  (3, 'Ola', '', '', ''), (4, 'Ewa', 'Lis', '', '');"
         "DELETE FROM workers WHERE id = 4");
    const WorkerTexts anna{"Anna", "Lis", "P", "D"};
    const std::string equal =
        "UNIQUE constraint failed: workers.first_name, workers.last_name, workers.position, workers.department";
    const std::string refused = "[ERROR] Odrzucono zmianę danych pracownika ";
    const std::string loop = "[ERROR] Błąd obsługi komunikatu bazy danych — pomijam, wątek kontynuuje pracę: ";
    const std::string changed = ": jego dane zostały w międzyczasie zmienione w innym programie";
    const std::string gone = ": nie ma go już w bazie danych";
    const std::string empty_last_name = ": nazwisko pracownika nie może być puste";
    struct Case {
        db::ListedWorker current;
        WorkerTexts updated;
        std::string told;    // the subject and the reason the window is told
        std::string logged;  // the error line
    };
    const std::vector<Case> cases{
        // never stored
        {{9, {"Nobody", "X", "P", "D"}}, {"Nobody", "Y", "P", "D"}, "Nobody X|refusal:WorkerNotFound",
         refused + "Nobody X" + gone},
        // deleted since listed
        {{4, {"Ewa", "Lis", "", ""}}, {"Ewa", "Kos", "", ""}, "Ewa Lis|refusal:WorkerNotFound",
         refused + "Ewa Lis" + gone},
        // his position changed since listed
        {{1, {"Anna", "Lis", "Kadry", "D"}}, {"Anna", "Lis-Nowak", "Kadry", "D"}, "Anna Lis|refusal:WorkerChanged",
         refused + "Anna Lis" + changed},
        // his id now another worker's
        {{2, anna}, {"Anna", "Lis-Nowak", "P", "D"}, "Anna Lis|refusal:WorkerChanged", refused + "Anna Lis" + changed},
        // the new last name empty; the stored one empty
        {{1, anna}, {"Anna", "", "P", "D"}, "Anna Lis|refusal:EmptyLastName", refused + "Anna Lis" + empty_last_name},
        {{3, {"Ola", "", "", ""}}, {"Ola", "Kos", "", ""}, "Ola|refusal:EmptyLastName",
         refused + "Ola" + empty_last_name},
        // equal to another worker
        {{1, anna}, {"Jan", "Bak", "P", "D"}, "Anna Lis|" + equal, loop + equal},
    };
    std::vector<db::DbCommand> commands;
    std::vector<std::string> told;
    std::vector<std::string> logged;
    for (const Case& c : cases) {
        const auto number = static_cast<std::int32_t>(commands.size()) + 1;
        commands.push_back(EditWorker{c.current, c.updated, {}, number});
        told.push_back("change_not_stored:EditWorker|" + c.told);
        told.push_back("worker_edit_answered:" + std::to_string(number));
        logged.push_back(c.logged);
    }
    ASSERT_TRUE(run(std::move(commands)).ok());
    EXPECT_EQ(sink->answers(), told);
    std::vector<std::string> errors;
    for (const std::string& entry : log_.entries())
        if (entry.starts_with(refused) || entry.starts_with(loop)) errors.push_back(entry);
    EXPECT_EQ(errors, logged);
    EXPECT_EQ(column("SELECT id, last_name, position FROM workers ORDER BY id"),
              (std::vector<std::string>{"1|Lis|P", "2|Bak|P", "3||"}));
}

// A recorder event Anna's correction replaced (marked deleted) comes back; one deleted by hand without
// a correction stays deleted.
TEST_F(WorkersAndTags, DeleteWorkerUnassignsItsTagsDeletesItsManualEventsAndClearsTheSelection) {
    seed(std::string(kAnnaWithTags) +
         "INSERT INTO events (id, card_id, worker_id, occurred_at, event_type, event_marker, event_source, "
         "based_on_event_id) VALUES "
         "(1, 1, NULL, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'USB', NULL),"
         "(2, 2, 1, '2026-01-05T09:00:00Z', 'RFID', 'Start', 'APP', NULL),"
         "(3, 1, NULL, '2026-01-05T16:00:00Z', 'RFID', 'Stop', 'DELETED', NULL),"
         "(4, 1, 1, '2026-01-05T16:30:00Z', 'RFID', 'Stop', 'APP', 3),"
         "(5, 1, NULL, '2026-01-06T16:00:00Z', 'RFID', 'Stop', 'DELETED', NULL)");
    ASSERT_TRUE(run({DeleteWorker{{1, {"Anna", "Lis", "P", "D"}}}}).ok());
    EXPECT_EQ(single("SELECT COUNT(*) FROM workers"), "0");
    EXPECT_EQ(single("SELECT COUNT(*) FROM cards WHERE worker_id IS NULL"), "3");
    EXPECT_EQ(column("SELECT id, event_source FROM events ORDER BY id"),
              (std::vector<std::string>{"1|USB", "3|USB", "5|DELETED"}));
    EXPECT_EQ(sink->answers(), std::vector<std::string>{"worker_selection_cleared"});
}

// Another program changed the listed worker since the list was read: his texts, or his tags (given,
// taken, or given to one listed without any). The delete would take what the user did not see:
// nothing is deleted, and the refusal is told and logged as one, naming him; the worker loop sees no
// failure. A delete that does not name the listed tags goes by the texts alone; a stored tag
// without a number, which the list cannot show, is his as listed.
TEST_F(WorkersAndTags, ADeleteOfAWorkerAnotherProgramChangedIsRefusedAndNothingGoes) {
    using Tags = std::vector<std::string>;
    const struct {
        const char* what;
        const char* meanwhile;
        std::optional<Tags> listed;
        const char* refusal;  // none when the delete goes
    } cases[] = {
        {"texts changed", "UPDATE workers SET position = 'P2' WHERE id = 1", Tags{"T1", "T2"}, "WorkerChangedNotDeleted"},
        {"a tag given", "INSERT INTO cards (token, worker_id) VALUES ('T9', 1)", Tags{"T1", "T2"},
         "WorkerTagsChangedNotDeleted"},
        {"a tag taken", "UPDATE cards SET worker_id = NULL WHERE token = 'T2'", Tags{"T1", "T2"},
         "WorkerTagsChangedNotDeleted"},
        {"a tag given to one listed without", "", Tags{}, "WorkerTagsChangedNotDeleted"},
        {"the tags as listed, in another order", "", Tags{"T2", "T1"}, nullptr},
        // Another program can store a tag without a number; the list cannot show it, as a line or at all.
        {"one of his tags without a number", "INSERT INTO cards (token, worker_id) VALUES ('', 1)", Tags{"T1", "T2"},
         nullptr},
        {"one without a number shown as an empty line", "INSERT INTO cards (token, worker_id) VALUES ('', 1)",
         Tags{"T1", "", "T2"}, nullptr},
        {"a tag without a number beside one given", "INSERT INTO cards (token, worker_id) VALUES ('', 1), ('T9', 1)",
         Tags{"T1", "T2"}, "WorkerTagsChangedNotDeleted"},
        {"no tags named", "INSERT INTO cards (token, worker_id) VALUES ('T9', 1)", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seed("DELETE FROM cards; DELETE FROM workers;");
        seed(kAnnaWithTags);
        if (*c.meanwhile) seed(c.meanwhile);
        const auto tags_before = column("SELECT token || '|' || IFNULL(worker_id, 'NULL') FROM cards ORDER BY token");
        sink = std::make_shared<RecordingSink>();
        log_.clear();
        DeleteWorker command{{1, {"Anna", "Lis", "P", "D"}}};
        if (c.listed) command.tags = c.listed;
        ASSERT_TRUE(run({command}).ok());
        EXPECT_FALSE(log_.contains("Błąd obsługi komunikatu"));
        if (!c.refusal) {
            EXPECT_EQ(single("SELECT COUNT(*) FROM workers"), "0");
            EXPECT_EQ(sink->answers(), std::vector<std::string>{"worker_selection_cleared"});
            continue;
        }
        EXPECT_EQ(sink->answers(),
                  std::vector<std::string>{std::string("change_not_stored:DeleteWorker|Anna Lis|refusal:") + c.refusal});
        EXPECT_EQ(single("SELECT COUNT(*) FROM workers"), "1");
        EXPECT_EQ(column("SELECT token || '|' || IFNULL(worker_id, 'NULL') FROM cards ORDER BY token"), tags_before);
        EXPECT_TRUE(log_.contains("[ERROR] Odrzucono usunięcie pracownika Anna Lis: jego "));
    }
}

// Each answer that selects or clears a row hands back the user's row choices its command was
// sent with, whichever path of the command gave it, so the window can tell whether the user has
// chosen another row since.
TEST_F(WorkersAndTags, EveryAnswerThatSelectsOrClearsARowHandsBackItsCommandsChoices) {
    seed(std::string(kAnnaWithTags) +
         "INSERT INTO events (id, card_id, worker_id, occurred_at, event_type, event_marker, event_source) "
         "VALUES (1, 1, 1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'APP')");
    const auto choices = [](std::uint64_t n) { return RowChoices{n, 10 + n, 20 + n}; };
    ASSERT_TRUE(run({AddTag{"N1", 1, "Anna Lis", choices(1)},
                     AddTag{"N1", 1, "Anna Lis", choices(2)},  // there already
                     AssignTag{true, 1, "Anna Lis", "FREE", choices(3)},
                     AssignTag{false, std::nullopt, std::nullopt, "FREE", choices(4)},
                     CheckAndDeleteTag{"FREE", choices(5)},
                     DeleteTag{"N1", choices(6)},
                     EditEvent{1, 1, "T1", "RFID", "2026-01-05T08:30:00Z", "Start", choices(7)},
                     EditWorker{{1, {"Anna", "Lis", "P", "D"}}, {"Anna", "Lis", "P2", "D"}, choices(8), 5},
                     DeleteWorker{{1, {"Anna", "Lis", "P2", "D"}}, choices(9)}})
                    .ok());
    EXPECT_EQ(sink->answers(),
              (std::vector<std::string>{"tag_selected:N1", "tag_selected:N1", "tag_selected:FREE", "tag_selected:FREE",
                                        "tag_selection_cleared", "tag_selection_cleared", "event_shown:2",
                                        "worker_edited:1:Anna|Lis|P2|D", "worker_edit_answered:5",
                                        "worker_selection_cleared"}));
    std::vector<RowChoices> sent;
    for (std::uint64_t n = 1; n <= 9; ++n) sent.push_back(choices(n));
    EXPECT_EQ(sink->choices_handed_back(), sent);
}

// Older rows hold NULL for an empty position or department. Every command that names a worker by
// its four texts finds such a worker by empty texts: an add or an import adds no second one, an
// edit keeps the NULL it does not change.
TEST_F(WorkersAndTags, AWorkerStoredWithNullPositionAndDepartmentIsFoundByEmptyTexts) {
    const auto file = [&](const char* name, const char* text) {
        const std::filesystem::path path = temp_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    };
    struct Case {
        const char* name;
        std::vector<db::DbCommand> commands;
        std::vector<std::string> workers;  // first|last|position|department (NULL shown as NULL)
        std::vector<std::string> tags;     // token|worker_id
    };
    const std::vector<Case> cases{
        {"add", {AddWorker{{"Anna", "Lis", "", ""}}}, {"Anna|Lis|NULL|NULL"}, {}},
        {"csv import",
         {ImportWorkers{file("w.csv", "id,firstName,lastName,position,department,rfidTags\n1,Anna,Lis,,,00AB12CD34\n")}},
         {"Anna|Lis|NULL|NULL"},
         {"00AB12CD34|1"}},
        {"older file import",
         {ImportWorkers{file("w.txt", "imie,nazwisko,karta\nAnna,Lis,00AB12CD35\n")}},
         {"Anna|Lis|NULL|NULL"},
         {"00AB12CD35|1"}},
        {"edit", {EditWorker{{1, {"Anna", "Lis", "", ""}}, {"Anna", "Lis", "", "Biuro"}}}, {"Anna|Lis|NULL|Biuro"}, {}},
        {"delete", {DeleteWorker{{1, {"Anna", "Lis", "", ""}}}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed("DELETE FROM cards; DELETE FROM workers;"
             "INSERT INTO workers (id, first_name, last_name, position, department) VALUES (1, 'Anna', 'Lis', NULL, NULL)");
        log_.clear();
        ASSERT_TRUE(run(c.commands).ok());
        EXPECT_EQ(column("SELECT first_name, last_name, position, department FROM workers"), c.workers);
        EXPECT_EQ(column("SELECT token, worker_id FROM cards"), c.tags);
        EXPECT_FALSE(log_.contains("Błąd obsługi komunikatu")) << "no statement failed and no worker was missing";
    }
}

// Two workers that differ only by NULL against "" are listed alike; a command names one by its id
// and changes that one alone.
TEST_F(WorkersAndTags, EditAndDeleteOfOneOfTwoWorkersListedAlikeLeaveTheOtherAsItWas) {
    struct Case {
        const char* name;
        db::DbCommand command;
        std::vector<std::string> workers;  // id|first|last|position|department
    };
    const Case cases[] = {
        {"delete the NULL one", DeleteWorker{{1, {"Anna", "Lis", "", ""}}}, {"2|Anna|Lis||"}},
        {"delete the empty one", DeleteWorker{{2, {"Anna", "Lis", "", ""}}}, {"1|Anna|Lis|NULL|NULL"}},
        {"edit the empty one", EditWorker{{2, {"Anna", "Lis", "", ""}}, {"Anna", "Lis", "Kadry", ""}},
         {"1|Anna|Lis|NULL|NULL", "2|Anna|Lis|Kadry|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seed("DELETE FROM workers; INSERT INTO workers (id, first_name, last_name, position, department) VALUES "
             "(1, 'Anna', 'Lis', NULL, NULL), (2, 'Anna', 'Lis', '', '')");
        ASSERT_TRUE(run({c.command}).ok());
        EXPECT_EQ(column("SELECT id, first_name, last_name, position, department FROM workers ORDER BY id"), c.workers);
    }
}

TEST_F(WorkersAndTags, AddTagAssignsByIdAndSelectsIt) {
    seed(kAnnaWithTags);
    ASSERT_TRUE(run({AddTag{"N1", 1, "Anna Lis"}, AddTag{"N2", 9, std::string("Nobody")},
                     AddTag{"N3", std::nullopt, std::nullopt}, AddTag{"T1", 1, "Anna Lis"}, AddTag{"FREE", 1, "Anna Lis"},
                     AddTag{"FREE", std::nullopt, std::nullopt}})
                    .ok());
    EXPECT_EQ(column("SELECT token, worker_id FROM cards WHERE token LIKE 'N%' ORDER BY id"),
              (std::vector<std::string>{"N1|1", "N2|NULL", "N3|NULL"}));
    EXPECT_TRUE(log_.contains("[INFO] DB: Adding tag: N1 for Some(\"Anna Lis\")"));
    EXPECT_TRUE(log_.contains("[INFO] DB: Adding tag: N3 for None"));
    // An existing tag number is logged and its row selected; the stored tag stays as it was. A worker
    // it was added with who does not have it is told that nothing was stored for him.
    EXPECT_TRUE(log_.contains("[WARN] Znacznik T1 już istnieje"));
    EXPECT_TRUE(log_.contains("[WARN] Znacznik FREE już istnieje"));
    EXPECT_EQ(single("SELECT worker_id FROM cards WHERE token = 'T1'"), "1");
    EXPECT_EQ(single("SELECT worker_id FROM cards WHERE token = 'FREE'"), "NULL");
    EXPECT_EQ(sink->answers(),
              (std::vector<std::string>{"tag_selected:N1", "tag_selected:N2", "tag_selected:N3", "tag_selected:T1",
                                        "tag_selected:FREE", "change_not_stored:AddTag|FREE|refusal:TagExists",
                                        "tag_selected:FREE"}));
}

// The tag rows an add keeps and posts are those the file holds: each with its worker's id and stored
// "first last" name whatever the name order (the tags view puts it in order), also for the second of
// two workers of one name, and with no name for a tag without a worker.
TEST_F(WorkersAndTags, AddTagKeepsTheStoredRowsInEitherNameOrder) {
    const auto texts = [](const std::vector<CardRow>& rows) {
        std::vector<std::string> out;
        for (const CardRow& row : rows)
            out.push_back(row.token + "|" + (row.worker_id ? std::to_string(*row.worker_id) : "-") + "|" +
                          row.worker_name.value_or("-"));
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<std::vector<CardRow>> posted;  // the rows of the snapshot each add posts with its answer
    sink->on_post = [&](const std::string& kind) {
        if (kind == "tag_selected") posted.push_back(sink->last_snapshot().cards);
    };
    for (const std::uint32_t order : {0u, 1u}) {
        SCOPED_TRACE("name order " + std::to_string(order));
        seed(std::string("DELETE FROM events; DELETE FROM cards; DELETE FROM devices; DELETE FROM workers;") +
             kSameNameWorkers);
        posted.clear();
        ASSERT_TRUE(run({SetNameOrder{order}, AddTag{"00000000C3", std::nullopt, std::nullopt},
                         AddTag{"00000000C2", 2, "Jan Kowalski"}})
                        .ok());
        auto conn = connect();
        const auto stored = db::load_cards(conn);
        ASSERT_TRUE(stored.ok());
        ASSERT_EQ(posted.size(), 2u);
        const auto without_worker = texts(posted.front());
        EXPECT_NE(std::find(without_worker.begin(), without_worker.end(), "00000000C3|-|-"), without_worker.end());
        EXPECT_EQ(texts(posted.back()), texts(*stored));
        EXPECT_EQ(single("SELECT worker_id FROM cards WHERE token = '00000000C2'"), "2");
    }
}

TEST_F(WorkersAndTags, AssignTagAssignsAndUnassigns) {
    seed(kAnnaWithTags);
    ASSERT_TRUE(run({AssignTag{true, 1, "Anna Lis", "FREE"}, AssignTag{false, std::nullopt, std::nullopt, "T1"},
                     AssignTag{true, 9, "Nobody", "T2"}})
                    .ok());
    EXPECT_EQ(column("SELECT token, worker_id FROM cards ORDER BY id"),
              (std::vector<std::string>{"T1|NULL", "T2|NULL", "FREE|1"}));
    EXPECT_TRUE(log_.contains("[INFO] DB: Assigning tag: T1 to None"));
    EXPECT_EQ(sink->answers(),
              (std::vector<std::string>{"tag_selected:FREE", "tag_selected:T1", "tag_selected:T2"}));
}

TEST_F(WorkersAndTags, DeleteTagRefusesATagThatHasEventsInTheDatabase) {
    seed(std::string(kAnnaWithTags) +
         "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
         "VALUES (1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'DELETED')");
    ASSERT_TRUE(run({DeleteTag{"T1"}, DeleteTag{"T2"}}).ok());
    EXPECT_EQ(column("SELECT token FROM cards ORDER BY id"), (std::vector<std::string>{"T1", "FREE"}));
    EXPECT_EQ(single("SELECT COUNT(*) FROM events"), "1");
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"tag_has_events:T1", "tag_selection_cleared"}));
    EXPECT_TRUE(log_.contains("[INFO] DB: Deleting tag: T1"));
}

TEST_F(WorkersAndTags, CheckAndDeleteTagDecidesOnTheSnapshot) {
    seed(std::string(kAnnaWithTags) +
         "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) "
         "VALUES (1, '2026-01-05T08:00:00Z', 'RFID', 'Start', 'DELETED')");
    ASSERT_TRUE(run({CheckAndDeleteTag{"T1"}, CheckAndDeleteTag{"T2"}, CheckAndDeleteTag{"FREE"},
                     CheckAndDeleteTag{"NONE"}})
                    .ok());
    EXPECT_EQ(column("SELECT token FROM cards ORDER BY id"), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"tag_has_events:T1", "tag_delete_blocked:T2",
                                                         "tag_selection_cleared", "tag_selection_cleared"}));
    EXPECT_TRUE(log_.contains("[INFO] DB: Deleting tag (no events, no assignment): FREE"));
}

// Jan Kowalski's tag and a free one.
constexpr const char* kJanAndZofia =
    "INSERT INTO workers (id, first_name, last_name, position, department) VALUES (1, 'Jan', 'Kowalski', '', ''),"
    "  (2, 'Zofia', 'Wiśniewska', '', '');"
    "INSERT INTO cards (id, token, worker_id) VALUES (1, '0012AB34CD', 1), (2, '00000000F1', NULL);";

// A tag's unassign, delete and assign go by the worker the list showed it with. Another program gives
// it another worker, or none, after the database worker read the file: nothing changes, and the
// refusal is told and logged as one, naming the change; the worker loop sees no failure. A tag
// another program deleted leaves an unassign or a delete nothing to do, but cannot be assigned.
// Without another program each answers as it always did.
TEST_F(WorkersAndTags, ATagsChangeGoesOnlyWhileItHasTheWorkerItWasListedWith) {
    const db::ListedOwner jan{1};
    const db::ListedOwner nobody{};
    const char* const jans_tag = "0012AB34CD";
    const char* const free_tag = "00000000F1";
    const char* const jans_to_zofia = "UPDATE cards SET worker_id = 2 WHERE token = '0012AB34CD'";
    const char* const jans_freed = "UPDATE cards SET worker_id = NULL WHERE token = '0012AB34CD'";
    const char* const jans_deleted = "DELETE FROM cards WHERE token = '0012AB34CD'";
    const char* const free_to_zofia = "UPDATE cards SET worker_id = 2 WHERE token = '00000000F1'";
    const std::string why = ": jego przypisanie zostało w międzyczasie zmienione w innym programie";
    const AssignTag unassign{false, std::nullopt, std::nullopt, jans_tag, {}, jan};
    const AssignTag assign{true, 1, "Jan Kowalski", free_tag, {}, nobody};
    struct Case {
        const char* what;
        db::DbCommand command;
        const char* before;     // another program's change before the worker reads the file
        const char* meanwhile;  // its change after the worker's last read, before the command
        std::string answer;
        std::vector<std::string> cards;  // token|worker id afterwards
        std::string refused;             // the log's refusal, empty when none
    };
    const std::vector<Case> cases{
        {"unassign", unassign, "", "", "tag_selected:0012AB34CD", {"00000000F1|NULL", "0012AB34CD|NULL"}, ""},
        {"unassign, given to Zofia", unassign, "", jans_to_zofia,
         "change_not_stored:UnassignTag|0012AB34CD|refusal:TagChanged", {"00000000F1|NULL", "0012AB34CD|2"},
         "usunięcie przypisania znacznika 0012AB34CD"},
        {"unassign, freed", unassign, "", jans_freed, "change_not_stored:UnassignTag|0012AB34CD|refusal:TagChanged",
         {"00000000F1|NULL", "0012AB34CD|NULL"}, "usunięcie przypisania znacznika 0012AB34CD"},
        {"unassign, deleted", unassign, "", jans_deleted, "tag_selected:0012AB34CD", {"00000000F1|NULL"}, ""},
        {"the question's delete", DeleteTag{jans_tag, {}, jan}, "", "", "tag_selection_cleared", {"00000000F1|NULL"},
         ""},
        {"the question's delete, given to Zofia", DeleteTag{jans_tag, {}, jan}, "", jans_to_zofia,
         "change_not_stored:DeleteTag|0012AB34CD|refusal:TagChanged", {"00000000F1|NULL", "0012AB34CD|2"},
         "usunięcie znacznika 0012AB34CD"},
        {"the question's delete, deleted", DeleteTag{jans_tag, {}, jan}, "", jans_deleted, "tag_selection_cleared",
         {"00000000F1|NULL"}, ""},
        {"a free tag's delete", CheckAndDeleteTag{free_tag, {}, nobody}, "", "", "tag_selection_cleared",
         {"0012AB34CD|1"}, ""},
        {"a free tag's delete, given to Zofia", CheckAndDeleteTag{free_tag, {}, nobody}, "", free_to_zofia,
         "change_not_stored:DeleteTag|00000000F1|refusal:TagChanged", {"00000000F1|2", "0012AB34CD|1"},
         "usunięcie znacznika 00000000F1"},
        {"an assigned tag's check asks", CheckAndDeleteTag{jans_tag, {}, jan}, "", "", "tag_delete_blocked:0012AB34CD",
         {"00000000F1|NULL", "0012AB34CD|1"}, ""},
        {"an assigned tag's check, given to Zofia before the read", CheckAndDeleteTag{jans_tag, {}, jan}, jans_to_zofia,
         "", "change_not_stored:DeleteTag|0012AB34CD|refusal:TagChanged", {"00000000F1|NULL", "0012AB34CD|2"},
         "usunięcie znacznika 0012AB34CD"},
        {"an assigned tag's check, freed before the read", CheckAndDeleteTag{jans_tag, {}, jan}, jans_freed, "",
         "change_not_stored:DeleteTag|0012AB34CD|refusal:TagChanged", {"00000000F1|NULL", "0012AB34CD|NULL"},
         "usunięcie znacznika 0012AB34CD"},
        {"assign", assign, "", "", "tag_selected:00000000F1", {"00000000F1|1", "0012AB34CD|1"}, ""},
        {"assign, given to Zofia", assign, "", free_to_zofia,
         "change_not_stored:AssignTag|00000000F1|refusal:TagChanged", {"00000000F1|2", "0012AB34CD|1"},
         "przypisanie znacznika 00000000F1"},
        {"assign, deleted", assign, "", "DELETE FROM cards WHERE token = '00000000F1'",
         "change_not_stored:AssignTag|00000000F1|refusal:TagChanged", {"0012AB34CD|1"},
         "przypisanie znacznika 00000000F1"},
        // The list shows no worker for the id of one no row has.
        {"assign, stored with a worker gone", assign,
         "PRAGMA foreign_keys = OFF; UPDATE cards SET worker_id = 9 WHERE token = '00000000F1'", "",
         "tag_selected:00000000F1", {"00000000F1|1", "0012AB34CD|1"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seed("DELETE FROM cards; DELETE FROM workers;");
        seed(kJanAndZofia);
        if (*c.before) seed(c.before);
        sink = std::make_shared<RecordingSink>();
        int snapshots = 0;
        sink->on_post = [&](const std::string& kind) {
            // The second comes from the turn before the command.
            if (kind == "snapshot" && ++snapshots == 2 && *c.meanwhile) seed(c.meanwhile);
        };
        log_.clear();
        ASSERT_TRUE(run({c.command}).ok());
        EXPECT_EQ(sink->answers(), std::vector<std::string>{c.answer});
        EXPECT_EQ(column("SELECT token || '|' || IFNULL(worker_id, 'NULL') FROM cards ORDER BY token"), c.cards);
        EXPECT_FALSE(log_.contains("Błąd obsługi komunikatu"));
        if (c.refused.empty())
            EXPECT_FALSE(log_.contains("Odrzucono"));
        else
            EXPECT_TRUE(log_.contains("[ERROR] Odrzucono " + c.refused + why)) << c.refused;
    }
}

TEST_F(WorkersAndTags, GetTagsForWorkerAnswersFromTheTagMap) {
    seed(kAnnaWithTags);
    ASSERT_TRUE(run({GetTagsForWorker{1}, GetTagsForWorker{9}}).ok());
    EXPECT_EQ(sink->answers(), (std::vector<std::string>{"add_event_tags:1=T1,T2", "add_event_tags:9="}));
}

}  // namespace
}  // namespace quorv::test
