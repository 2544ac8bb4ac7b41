/*
 * Checks how the database's workers, cards and events become the rows and texts of the window's
 * tables. The first tests call the conversions directly: events are prepared, filtered to
 * positions and turned into rows, with dates and names formatted on the way. The ApplySnapshot
 * tests send whole snapshots through SnapshotRows into a SharedGlobals and read the lists, choices
 * and statistics back. SnapshotRows and the globals carry state from one snapshot to the next, so
 * several tests apply more than one and check what was kept. The date format is set outside any
 * object, so tests that compare date texts set it first.
 */
#include "contract/shared_globals.h"
#include "db/date_texts.h"
#include "support/log_capture.h"
#include "ui_update/snapshot_rows.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorv::db {
namespace {

// In the rows below a Start marker reads as the first text and an NA marker as "Start/Stop"; the
// last two become the notes of APP and DELETED events.
const EventRowTexts kTexts{"Pocz./wznowienie pracy", "Koniec pracy", "Początek przerwy", "Wyj. służbowe",
                           "Start/Stop",             "Dodane ręcznie", "Usunięte ręcznie"};

// The defaults describe a Start read by a model 513 recorder over USB, so a call spells out just
// what differs from that.
Event event(std::int64_t id, std::string when, std::optional<std::int64_t> worker, std::string name,
            std::string source = "USB", std::string type = "RFID", std::string marker = "Start", int model = 513) {
    Event e;
    e.id = id;
    e.dateTime = std::move(when);
    e.workerID = worker;
    e.temp_workerName = std::move(name);
    // The tag comes from the last digit of the id: 1 and 11 both give "00AABBCC10", 2 gives
    // "00AABBCC20". An event without a worker gets an empty tag.
    e.temp_tag = worker ? "00AABBCC" + std::to_string(id % 10) + "0" : "";
    e.eventSource = std::move(source);
    e.eventType = std::move(type);
    e.eventMarker = std::move(marker);
    e.temp_device_model = model;
    e.temp_device_connection = 2;
    return e;
}

// Anna Nowak (1), Jan Kowalski (2) and a second Jan Kowalski (3), one tag without a worker, system
// and hand-made events.
const std::vector<Event> kEvents{
    event(1, "2026-03-01T07:00:00Z", 1, "Anna Nowak"),
    event(2, "2026-03-31T23:59:59Z", 2, "Jan Kowalski", "USB", "RFID", "NA", 512),
    event(3, "2026-02-28T23:30:00Z", 1, "Anna Nowak"),  // the day before the range, in UTC
    event(4, "2026-03-10T08:00:00Z", std::nullopt, ""),
    event(5, "2026-03-10T09:00:00Z", std::nullopt, "", "USB", "PowerON", "", 513),
    event(6, "2026-03-11T09:00:00Z", 1, "Anna Nowak", "APP", "RFID", "NA", -1),
    event(7, "2026-03-12T09:00:00Z", 1, "Anna Nowak", "APP", "RFID", "Start", -1),
    event(8, "bad time", 1, "Anna Nowak"),  // read as 1 January 2020
    event(9, "2026-03-15T08:00:00Z", 3, "Jan Kowalski"),
};

// The rows of the events that pass the filter, in the events' order.
std::vector<UiEventRow> event_rows_to_ui(const std::vector<Event>& events, const EventFilter& filter,
                                         const EventRowTexts& texts, std::uint32_t name_order = 0) {
    const PreparedEvents prepared(events, name_order);
    std::vector<UiEventRow> rows;
    // passing() gives positions in the event list, not rows, so texts are made just for the events
    // that got through the filter.
    for (const std::uint32_t position : prepared.passing(filter)) rows.push_back(prepared.row(position, texts));
    return rows;
}

// Keeps the order of the rows, so comparing ids checks the order as well as the selection.
std::vector<std::string> ids(const std::vector<UiEventRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.id);
    return out;
}

// The filter's values are the start date, the end date, the recorder model (0 for every model),
// the kind (0 tag readings, 1 system events, 2 both) and the ids of the chosen workers. The name
// order comes last so that most cases can leave it out.
struct FilterCase {
    const char* what;
    EventFilter filter;
    std::vector<std::string> expected;
    std::uint32_t name_order = 0;
};

// With no worker chosen, readings pass if they have no worker (event 4); once worker 1 is chosen,
// event 4 drops out. Workers are matched by id, so the two Jan Kowalskis get separate lists: 2
// gives event 2 and 3 gives event 9. Hand-made events have model -1 and are sorted by marker: for
// workers 1 and 2, filter 513 takes event 1 and the hand-made Start 7, and filter 512 takes event
// 2 and the hand-made NA 6.
TEST(EventRows, FiltersByRangeKindWorkersAndRecorderType) {
    // Event 2, one second before midnight on 31 March, is still in this range; event 3, half an
    // hour before 1 March, is not.
    const Date march_1{1, 3, 2026};
    const Date march_31{31, 3, 2026};
    const FilterCase cases[] = {
        {"no worker chosen: only events without a worker", {march_1, march_31, 0, 0, {}}, {"4"}},
        {"system events ignore the worker choice", {march_1, march_31, 0, 1, {}}, {"5"}},
        {"every kind, no worker chosen", {march_1, march_31, 0, 2, {}}, {"4", "5"}},
        {"chosen worker, range ends inclusive", {march_1, march_31, 0, 0, {1}}, {"1", "6", "7"}},
        {"two workers", {march_1, march_31, 0, 0, {1, 2}}, {"1", "2", "6", "7"}},
        {"the choice holds in either name order", {march_1, march_31, 0, 0, {1}}, {"1", "6", "7"}, 1},
        {"the first of two workers of one name", {march_1, march_31, 0, 0, {2}}, {"2"}},
        {"the second of two workers of one name", {march_1, march_31, 0, 0, {3}}, {"9"}},
        {"a worker without events lists nothing", {march_1, march_31, 0, 0, {4}}, {}},
        {"model 513: its events and hand-made non-NA", {march_1, march_31, 513, 0, {1, 2}}, {"1", "7"}},
        {"model 512: its events and hand-made NA", {march_1, march_31, 512, 0, {1, 2}}, {"2", "6"}},
        {"the day before the start is out", {{28, 2, 2026}, {28, 2, 2026}, 0, 0, {1}}, {"3"}},
        {"an unreadable time counts as 2020-01-01", {{1, 1, 2020}, {1, 1, 2020}, 0, 0, {1}}, {"8"}},
        {"start after end lists nothing", {march_31, march_1, 0, 2, {}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(event_rows_to_ui(kEvents, c.filter, kTexts, c.name_order)), c.expected) << c.what;
}

// Each range has one bad part, a month or a day at the start or the end. Kind 2 with no worker
// would list events 4 and 5 for a valid March, so the empty result comes from the range check.
TEST(EventRows, AnInvalidRangeLogsOnceAndListsNothing) {
    const struct {
        Date start, end;
        const char* message;
    } cases[] = {
        {{1, 13, 2026}, {31, 3, 2026}, "[ERROR] Nieprawidłowy miesiąc daty startowej: "},
        {{30, 2, 2026}, {31, 3, 2026}, "[ERROR] Nieprawidłowa data startowa: "},
        {{1, 3, 2026}, {1, 0, 2026}, "[ERROR] Nieprawidłowy miesiąc daty końcowej: "},
        {{1, 3, 2026}, {32, 3, 2026}, "[ERROR] Nieprawidłowa data końcowa: "},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that the counts don't add up over the loop.
        test::LogCapture log;
        EXPECT_TRUE(event_rows_to_ui(kEvents, {c.start, c.end, 0, 2, {}}, kTexts).empty());
        EXPECT_EQ(log.count(c.message), 1u) << c.message;
        // The total is counted too, so a bad month may not also be reported as a bad day.
        EXPECT_EQ(log.count("[ERROR] "), 1u) << c.message;
    }
}

TEST(EventRows, TextsOfRecorderHandMadeDeletedAndSystemEvents) {
    set_date_format(0);
    Event usb = event(11, "2026-12-17T08:05:00Z", 1, "Anna Nowak");
    usb.temp_device_alias = "Hall";
    // Copied after the alias is set, so the struck-through texts of the deleted row are those of
    // the plain row above it.
    Event deleted = usb;
    deleted.id = 12;
    deleted.eventSource = "DELETED";
    // No recorder stands behind a hand-made event, hence model -1 and the "--" shown as its
    // source.
    Event app = event(13, "2026-12-17T09:00:00Z", 1, "Anna Nowak", "APP", "RFID", "NA", -1);
    Event power = event(14, "2026-12-17T10:00:00Z", std::nullopt, "", "USB", "PowerON", "", 512);
    power.temp_device_connection = 3;
    // Model 0 shows "--" as the source even though event() has set a connection.
    Event date = event(15, "2026-12-17T10:01:00Z", std::nullopt, "", "USB", "Date", "", 0);
    // Worker 1 has to be chosen here, as kind 2 still applies the worker choice to tag readings.
    const auto rows = event_rows_to_ui({usb, deleted, app}, {{1, 12, 2026}, {31, 12, 2026}, 0, 2, {1}}, kTexts);
    ASSERT_EQ(rows.size(), 3u);

    EXPECT_EQ(rows[0].date_text, "CZ   17-12-2026   08:05");
    // The time is also kept as stored, apart from the formatted text.
    EXPECT_EQ(rows[0].occurred_at, "2026-12-17T08:05:00Z");
    EXPECT_EQ(rows[0].type_text, "Pocz./wznowienie pracy");
    EXPECT_EQ(rows[0].source_text, "K513W (Hall)");
    EXPECT_EQ(rows[0].notes, "");
    EXPECT_EQ(rows[0].tag, "00AABBCC10");
    EXPECT_EQ(rows[0].worker_id, 1);

    // The source field and the note stay plain; the line goes through the worker, tag, date, type
    // and recorder texts.
    EXPECT_EQ(rows[1].source, "DELETED");
    EXPECT_EQ(rows[1].worker, strike_through("Anna Nowak"));
    EXPECT_EQ(rows[1].tag, strike_through("00AABBCC10"));
    EXPECT_EQ(rows[1].date_text, strike_through("CZ   17-12-2026   08:05"));
    EXPECT_EQ(rows[1].type_text, strike_through("Pocz./wznowienie pracy"));
    EXPECT_EQ(rows[1].source_text, strike_through("K513W (Hall)"));
    EXPECT_EQ(rows[1].notes, "Usunięte ręcznie");

    EXPECT_EQ(rows[2].source_text, "--");
    EXPECT_EQ(rows[2].notes, "Dodane ręcznie");
    EXPECT_EQ(rows[2].type_text, "Start/Stop");

    // A separate call with kind 1 and no worker chosen. Missing workers and tags show as "--", and
    // the worker id becomes -1.
    const auto system = event_rows_to_ui({power, date}, {{1, 12, 2026}, {31, 12, 2026}, 0, 1, {}}, kTexts);
    ASSERT_EQ(system.size(), 2u);
    EXPECT_EQ(system[0].type_text, "Uruchomienie");
    EXPECT_EQ(system[0].worker, "--");
    EXPECT_EQ(system[0].worker_id, -1);
    EXPECT_EQ(system[0].tag, "--");
    // No alias is set on this event, so no brackets follow the recorder's name.
    EXPECT_EQ(system[0].source_text, "K512WiFi");
    EXPECT_EQ(system[1].type_text, "Zmiana daty");
    EXPECT_EQ(system[1].source_text, "--");
}

// Formats 0, 1 and 2 put the day, the year or the month first, and an unknown one such as 7 is
// shown like 0. The text needs the 16 characters up to the minutes; a shorter one comes back
// unchanged. 30 February is still rearranged, with an empty weekday before the three blanks. In
// the last case "ą" takes two bytes, so cutting out a two-byte day would split it, and the stored
// text is returned whole.
TEST(DateTexts, FormatsWeekdaysAndCuts) {
    const struct {
        std::uint32_t format;
        const char* stored;
        const char* shown;
    } cases[] = {
        {0, "2026-12-17T08:05:00Z", "CZ   17-12-2026   08:05"},
        {1, "2026-12-17T08:05:00Z", "CZ   2026-12-17   08:05"},
        {2, "2026-12-17T08:05:00Z", "CZ   12-17-2026   08:05"},
        {7, "2026-12-13T23:59:00Z", "ND   13-12-2026   23:59"},
        {0, "2026-12-17T08:0", "2026-12-17T08:0"},        // 15 characters: unchanged
        {0, "2026-02-30T08:05:00Z", "   30-02-2026   08:05"},  // no such day: no weekday
        {0, "2026-12-1ąT08:05:00Z", "2026-12-1ąT08:05:00Z"},  // a cut inside a character
    };
    for (const auto& c : cases) {
        set_date_format(c.format);
        EXPECT_EQ(event_date_text(c.stored), c.shown) << c.stored << " format " << c.format;
    }
    // The format outlives this test, so it ends on the day-first one.
    set_date_format(0);
    EXPECT_EQ(weekday_abbrev("2026-12-16"), "ŚR");
    // A month without its leading zero leaves nine characters, which come back as they are.
    EXPECT_EQ(format_date("2026-1-17"), "2026-1-17");
    // The combining stroke U+0336 follows each character, not each byte: "ś" is two bytes and gets
    // one stroke.
    EXPECT_EQ(strike_through("Aś"), "A\u0336ś\u0336");
}

// Order 1 moves the part after the last blank to the front, so both given names stay together
// behind "Nowak". A name without a blank has nothing to move.
TEST(NameOrder, ReordersAtTheLastBlank) {
    EXPECT_EQ(reorder_full_name("Anna Maria Nowak", 1), "Nowak Anna Maria");
    EXPECT_EQ(reorder_full_name("Anna Maria Nowak", 0), "Anna Maria Nowak");
    EXPECT_EQ(reorder_full_name("Anna", 1), "Anna");
}

// Tags are joined with line breaks and tag_lines counts the lines, so three tags give 3; a worker
// without tags still takes one line. An empty last name leaves no stray blank in either order.
TEST(SnapshotRows, WorkersAndTagsFollowTheNameOrder) {
    const Worker anna{1, "Anna", "Nowak", "Kierownik", "Nowa Hala", {"A1", "A2", "A3"}};
    const Worker solo{2, "Jan", "", "", "", {}};
    const auto workers = workers_to_ui({anna, solo}, 1);
    EXPECT_EQ(workers[0].full_name, "Nowak Anna");
    EXPECT_EQ(workers[0].tags, "A1\nA2\nA3");
    EXPECT_EQ(workers[0].tag_lines, 3);
    EXPECT_EQ(workers[1].full_name, "Jan");
    EXPECT_EQ(workers[1].tags, "");
    EXPECT_EQ(workers[1].tag_lines, 1);

    // The tag appears just in a deleted event, and that is enough for carries_tag to report it as
    // used.
    Event deleted_only = event(1, "2026-03-01T07:00:00Z", 1, "Anna Maria Nowak", "DELETED");
    deleted_only.temp_tag = "A1";
    const std::vector<Event> events{deleted_only};
    const PreparedEvents prepared(events, 1);
    // The check is passed in as a function, so cards_to_ui needs no events itself. Its answer is
    // the third value of each row: true for A1, false for B2, which also has no worker and so an
    // empty name.
    const auto tags = cards_to_ui({{1, "A1", 1, "Anna Maria Nowak"}, {2, "B2", std::nullopt, std::nullopt}}, 1,
                                  [&](const std::string& tag) { return prepared.carries_tag(tag); });
    EXPECT_EQ(tags[0], (UiTagRow{"A1", "Nowak Anna Maria", true, 1}));
    EXPECT_EQ(tags[1], (UiTagRow{"B2", "", false}));
}

// globals is declared first because events is a reference taken from it. rows lives as long as the
// test, so what it remembers of one snapshot is there when the next is applied.
struct ApplySnapshot : ::testing::Test {
    SharedGlobals globals;
    UiEvents& events = globals.get<UiEvents>();
    SnapshotRows rows;
    void apply_snapshot(const SharedGlobals& to, const DbSnapshot& snapshot) { rows.apply(to, snapshot); }

    // The workers stand in the order of their ids and the names in alphabetical order. Jan is
    // second among the workers but third among the names, so mixing up the two positions would
    // show.
    DbSnapshot snapshot() const {
        DbSnapshot s;
        s.workers = {{4, "Anna", "Nowak", "Kierownik", "Hala", {"00AABBCC10"}},
                     {9, "Jan", "Kowalski", "", "Nowe", {}},
                     {12, "Ewa", "Lis", "Księgowa", "Biuro", {}}};
        s.names = {"Anna Nowak", "Ewa Lis", "Jan Kowalski"};
        s.cards = {{1, "00AABBCC10", 4, "Anna Nowak"}};
        // Each call makes a new event list with equal contents, whereas a copied DbSnapshot shares
        // the list of its source. Tests use both to tell the same list from an equal one.
        s.events = std::make_shared<const std::vector<Event>>(std::vector<Event>{
            event(1, "2026-03-01T07:00:00Z", 4, "Anna Nowak"), event(2, "2026-03-05T07:00:00Z", 4, "Anna Nowak")});
        return s;
    }
};

TEST_F(ApplySnapshot, FillsListsChoiceFiltersAndStatistics) {
    set_date_format(0);
    // Both search texts are set before the snapshot arrives, so applying it has to filter the new
    // rows with what is already typed.
    globals.get<UiWorkers>().set_workers_filter("NOW");
    globals.get<UiTags>().set_tags_filter("zzz");
    apply_snapshot(globals, snapshot());

    EXPECT_EQ(globals.get<UiWorkers>().get_all_workers().size(), 3u);
    // "NOW" matches the last name Nowak and the department Nowe, not Ewa Lis.
    const auto& visible = globals.get<UiWorkers>().get_visible_workers();
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible.at(0).full_name, "Anna Nowak");
    EXPECT_EQ(visible.at(1).full_name, "Jan Kowalski");
    EXPECT_TRUE(globals.get<UiTags>().get_visible_tags().empty());
    EXPECT_EQ(events.get_worker_names(), (QStringList{"Anna Nowak", "Ewa Lis", "Jan Kowalski"}));
    EXPECT_EQ(globals.get<UiTags>().get_worker_choices(),
              (QStringList{"— wybierz pracownika —", "— dodaj nowego —", "Anna Nowak", "Ewa Lis", "Jan Kowalski"}));
    // The ids follow the names, not the workers' list: Anna 4, Ewa 12, Jan 9. A flag in the worker
    // choice finds its worker through this order.
    EXPECT_EQ(globals.get<UiReports>().get_report_worker_ids(), (QList<int>{4, 12, 9}));
    // The two leading entries of the choice list are not workers and get -1, which keeps ids and
    // texts at the same positions.
    EXPECT_EQ(globals.get<UiTags>().get_worker_choice_ids(), (QList<int>{-1, -1, 4, 12, 9}));
    // One flag for each name, all off after the first snapshot.
    EXPECT_EQ(events.get_selected_workers(), (QList<int>{0, 0, 0}));
    EXPECT_EQ(events.get_selected_workers_count(), 0);
    const auto& settings = globals.get<UiSettings>();
    EXPECT_EQ(settings.get_db_workers_count(), 3);
    EXPECT_EQ(settings.get_db_tags_count(), 1);
    EXPECT_EQ(settings.get_db_events_count(), 2);
    // Taken from the later of the two events, 5 March, a Thursday.
    EXPECT_EQ(settings.get_last_event_text(), "CZ   05-03-2026   07:00");
}

TEST_F(ApplySnapshot, KeepsTheEventsOfTheChoiceAndEmptiesTheStatisticsWithTheEvents) {
    apply_snapshot(globals, snapshot());
    // The first flag stands for Anna, worker 4, to whom both events belong.
    events.set_selected_workers({1, 0, 0});
    events.set_start_date({1, 3, 2026});
    events.set_end_date({31, 3, 2026});
    events.set_device_type_filter(0);
    // The range, model and choice set above are used when this second snapshot fills the table.
    apply_snapshot(globals, snapshot());
    EXPECT_EQ(events.get_selected_workers(), (QList<int>{1, 0, 0}));
    EXPECT_EQ(events.get_events().size(), 2u);

    auto without_events = snapshot();
    without_events.events = std::make_shared<const std::vector<Event>>();
    apply_snapshot(globals, without_events);
    // An empty event list must replace the earlier text with a dash, not leave the old last event
    // standing.
    EXPECT_EQ(globals.get<UiSettings>().get_last_event_text(), "—");
}

// The choice stays on its workers (by their ids) through every snapshot, under their names of now; a
// chosen worker who is gone leaves it alone, and then the views and the saved filters follow it.
TEST_F(ApplySnapshot, TheWorkerChoiceFollowsItsWorkersIds) {
    using Change = std::function<void(DbSnapshot&, UiSettings&)>;
    const Change same = [](DbSnapshot&, UiSettings&) {};
    // Adam comes first among the names but last among the workers. Everyone's flag moves up one
    // place: {1, 0, 1} becomes {0, 1, 0, 1}.
    const Change add_adam = [](DbSnapshot& s, UiSettings&) {
        s.workers.push_back({2, "Adam", "Bąk", "", "", {}});
        s.names.insert(s.names.begin(), "Adam Bąk");
    };
    // The setting and the snapshot change together. The names keep their places, so the flags stay
    // put and just the text becomes "Kowalski Jan".
    const Change last_names_first = [](DbSnapshot& s, UiSettings& settings) {
        settings.set_name_order(1);
        s.names = {"Nowak Anna", "Lis Ewa", "Kowalski Jan"};
        s.name_order = 1;
    };
    // A snapshot the database worker made before it had the order chosen now.
    const Change names_in_the_old_order = [](DbSnapshot&, UiSettings& settings) { settings.set_name_order(1); };
    const auto remove = [](const std::string& name, std::int64_t id) -> Change {
        // Captures by value because the returned Change runs after name and id of the outer call
        // are gone.
        return [=](DbSnapshot& s, UiSettings&) {
            std::erase(s.names, name);
            std::erase_if(s.workers, [&](const Worker& w) { return w.id == id; });
        };
    };
    // The database worker's names are read again after the worker is gone.
    const Change jan_gone_name_left = [](DbSnapshot& s, UiSettings&) {
        std::erase_if(s.workers, [](const Worker& w) { return w.id == 9; });
    };
    // Two equal names now stand at places three and four. The flag has to stay with worker 9 and
    // not spread to worker 15.
    const Change a_second_jan = [](DbSnapshot& s, UiSettings&) {
        s.workers.push_back({15, "Jan", "Kowalski", "Kierowca", "", {}});
        s.names.push_back("Jan Kowalski");
    };
    // chosen refers to the names of the first snapshot, flags to those of the second, so their
    // lengths may differ. The text is the worker's name when one is chosen, "wielu" for several
    // and empty for none.
    const struct {
        const char* what;
        QList<int> chosen;  // over Anna Nowak, Ewa Lis, Jan Kowalski
        Change change;
        QList<int> flags;
        QString text;
        bool followed = false;  // the table, the events and the saved filters asked for again
    } cases[] = {
        {"the same lists", {0, 0, 1}, same, {0, 0, 1}, "Jan Kowalski"},
        {"a worker added before them", {1, 0, 1}, add_adam, {0, 1, 0, 1}, "wielu"},
        {"a new name order", {0, 0, 1}, last_names_first, {0, 0, 1}, "Kowalski Jan"},
        {"names still in the old order", {0, 0, 1}, names_in_the_old_order, {0, 0, 1}, "Jan Kowalski"},
        {"another worker removed", {0, 0, 1}, remove("Ewa Lis", 12), {0, 1}, "Jan Kowalski"},
        {"one of two chosen workers removed", {1, 0, 1}, remove("Jan Kowalski", 9), {1, 0}, "Anna Nowak", true},
        {"one of two chosen gone, the name still listed", {1, 0, 1}, jan_gone_name_left, {1, 0, 0}, "Anna Nowak", true},
        {"the one chosen worker removed", {0, 0, 1}, remove("Jan Kowalski", 9), {0, 0}, "", true},
        {"nothing chosen", {0, 0, 0}, add_adam, {0, 0, 0, 0}, ""},
        {"a second worker of the chosen one's name", {0, 0, 1}, a_second_jan, {0, 0, 1, 0}, "Jan Kowalski"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // New globals and a new SnapshotRows for each case, as both would carry the previous
        // case's choice and lists over.
        SharedGlobals fresh;
        SnapshotRows fresh_rows;
        UiEvents& choice = fresh.get<UiEvents>();
        fresh_rows.apply(fresh, snapshot());
        choice.set_selected_workers(c.chosen);
        std::vector<std::string> asked;
        auto& reports = fresh.get<UiReports>();
        // The handlers are attached after the first snapshot and the choice, so what they record
        // comes from the second snapshot.
        choice.on_reload_events([&] { asked.push_back("reload_events"); });
        reports.on_generate_report_table([&] { asked.push_back("generate_report_table"); });
        reports.on_save_filters([&] { asked.push_back("save_filters"); });
        reports.on_check_device_types([&] { asked.push_back("check_device_types"); });
        DbSnapshot next = snapshot();
        c.change(next, fresh.get<UiSettings>());
        fresh_rows.apply(fresh, next);
        const std::vector<std::string> follow_ups{"reload_events", "generate_report_table", "save_filters",
                                                  "check_device_types"};
        // Comparing the whole list checks that each request is made once and in this order, and
        // that none is made while the chosen workers are all still there.
        EXPECT_EQ(asked, c.followed ? follow_ups : std::vector<std::string>{});
        EXPECT_EQ(choice.get_selected_workers(), c.flags);
        EXPECT_EQ(choice.get_selected_workers_count(), static_cast<int>(c.flags.count(1)));
        EXPECT_EQ(choice.get_selected_workers_text(), c.text);
        // The report names a single worker, so its text is compared just where one flag is on.
        if (c.flags.count(1) == 1) {
            EXPECT_EQ(fresh.get<UiReports>().get_report_workers_text(), c.text) << "the report's worker";
        }
    }
}

// What the events view keeps of the last snapshot must not outlive a change: a filter change after a
// snapshot that changed one event, and a name order changed with the same events.
TEST_F(ApplySnapshot, AFilterChangeShowsTheChangedEventAndANameOrderChangeRenamesEveryTable) {
    // Applied twice as the same object, so the second time the event list is the very one already
    // seen.
    const DbSnapshot first = snapshot();
    apply_snapshot(globals, first);
    events.set_selected_workers({1, 0, 0});
    events.set_selected_workers_count(1);
    events.set_start_date({1, 3, 2026});
    events.set_end_date({31, 3, 2026});
    events.set_device_type_filter(0);
    apply_snapshot(globals, first);
    ASSERT_EQ(events.get_events().size(), 2u);

    DbSnapshot changed = first;
    // Edits a copy, since the list in the snapshot is const and shared. The changed snapshot then
    // gets a new list that differs in one marker.
    auto edited = *first.events;
    edited[1].eventMarker = "Stop";
    changed.events = std::make_shared<const std::vector<Event>>(std::move(edited));
    apply_snapshot(globals, changed);
    // Both events come from model 513, so the filter still lists two; the marker shows whether the
    // second row was built from the new list or a kept one.
    events.set_device_type_filter(513);
    apply_snapshot(globals, changed);  // the filter's reload posts the same snapshot again
    ASSERT_EQ(events.get_events().size(), 2u);
    EXPECT_EQ(events.get_events().at(1).id, "2");
    EXPECT_EQ(events.get_events().at(1).marker, "Stop");

    globals.get<UiSettings>().set_name_order(1);
    // The events stay the same list here, so rows kept on account of unchanged events alone would
    // still show "Anna Nowak".
    changed.names = {"Nowak Anna", "Lis Ewa", "Kowalski Jan"};
    changed.name_order = 1;
    // SetNameOrder posts the same lists with the names in the new order, the next turn again; the
    // first is filtered with the worker choice as it stood.
    apply_snapshot(globals, changed);
    apply_snapshot(globals, changed);
    ASSERT_EQ(events.get_events().size(), 2u);
    // The event itself still stores "Anna Nowak", so the row has to be reordered when it is made.
    EXPECT_EQ(events.get_events().at(0).worker, "Nowak Anna");
    ASSERT_EQ(globals.get<UiWorkers>().get_all_workers().size(), 3u);
    EXPECT_EQ(globals.get<UiWorkers>().get_all_workers().at(0).full_name, "Nowak Anna");
    ASSERT_EQ(globals.get<UiTags>().get_visible_tags().size(), 1u);
    // The card also stores the old form, so the tags table has to reorder it too.
    EXPECT_EQ(globals.get<UiTags>().get_visible_tags().at(0).worker, "Nowak Anna");
}

}  // namespace
}  // namespace quorv::db
