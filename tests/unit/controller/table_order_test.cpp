// The workers, tags and events tables through the real window and the real database worker: the
// sort the headers gave and the selected record outlive the snapshots that follow every command.
#include "events_fixture.h"

#include <QQuickItem>

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace quorv {
namespace {

using Keys = std::vector<std::string>;

// The events page's data with a network recorder that the discovery keeps reporting.
const std::string kSeed = std::string(test::kEventsSeed) +
                          "INSERT INTO devices(mac, alias, model_number, connection) VALUES ('CC:00:00:00:00:03', "
                          "'Sieć', 513, 3);";

struct TableOrderTest : test::EventsPageTest {
    // Counts the resets and row changes of a model and the changes of a selection.
    struct Changes {
        int resets = 0;
        int rows_changed = 0;
        int selections = 0;
    };
    using SelectionWatch = std::function<void(std::function<void()>)>;
    const Changes& watch(RowModelBase& model, const SelectionWatch& on_selection) {
        Changes* counted = &changes.emplace_back();
        QObject::connect(&model, &QAbstractItemModel::modelReset, [counted] { ++counted->resets; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [counted] { ++counted->rows_changed; });
        on_selection([counted] { ++counted->selections; });
        return *counted;
    }
    std::list<Changes> changes;

    // What a network recorder's discovery sends for a recorder already stored, `times` times, then
    // waits until the snapshots after them are applied: a count asked for after them is answered.
    void rediscover(int times) {
        int answers = 0;
        const auto counted = QObject::connect(&app->global<UiWorkers>(), &UiWorkers::worker_events_counted,
                                              [&answers] { ++answers; });
        for (int i = 0; i < times; ++i) static_cast<void>(db.send(db::cmd::InsertMac{"CC:00:00:00:00:03", 513, 3}));
        static_cast<void>(db.send(db::cmd::CountWorkerEvents{{1, {"Anna", "Nowak", "", ""}}}));
        const bool answered = wait_until([&] { return answers > 0; });
        QObject::disconnect(counted);
        ASSERT_TRUE(answered);
    }
};

// The events first: a worker added or deleted clears the events view's worker choice.
TEST_F(TableOrderTest, TheSortAndTheSelectedRecordOutliveSnapshotsAndASelectedRecordThatGoesClearsIt) {
    start(kSeed);
    UiWorkers& workers = app->global<UiWorkers>();
    UiEvents& ev = events();
    const struct Case {
        const char* what;
        const char* page;
        const char* header;
        int header_clicks;  // 1 ascending, 2 descending
        std::function<Keys()> shown;
        std::function<void()> select;
        std::function<int()> selected;
        std::function<RowModelBase&()> model;
        SelectionWatch on_selection;
        Keys sorted;
        std::string added_sql;  // a record that sorts first
        std::string gone_sql;   // the selected record no longer there
        std::string selected_key;
    } cases[] = {
        {"events by time, ascending", "nav_events", "Data i Godzina", 1, [&] { return shown_ids(); },
         [&] { click_event("4"); }, [&] { return ev.get_selected_event_index(); },
         [&]() -> RowModelBase& { return ev.get_events(); },
         [&](std::function<void()> f) { QObject::connect(&ev, &UiEvents::selected_event_index_changed, f); },
         {"1", "4", "5"},
         "INSERT INTO events(id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) "
         "VALUES (20, 1, 1, 2, '2025-01-02T06:00:00Z', 'RFID', 'Start', 'USB')",
         "DELETE FROM events WHERE id = 4", "4"},
        {"tags by number, descending", "nav_tags", "Znacznik (karta / brelok)", 2,
         [&] {
             Keys out;
             for (const auto& row : tags().get_visible_tags().rows()) out.push_back(row.tag);
             return out;
         },
         [&] { click(tag_cell("00BB000002")); }, [&] { return tags().get_selected_tag_index(); },
         [&]() -> RowModelBase& { return tags().get_visible_tags(); },
         [&](std::function<void()> f) { QObject::connect(&tags(), &UiTags::selected_tag_index_changed, f); },
         {"00CC000003", "00BB000002", "00AA000001"}, "INSERT INTO cards(token, worker_id) VALUES ('00FF000009', NULL)",
         "UPDATE cards SET token = '00BB0000BB' WHERE token = '00BB000002'", "00BB000002"},
        {"workers by name, descending", "nav_workers", "Imię i nazwisko", 2,
         [&] {
             Keys out;
             for (const auto& row : workers.get_visible_workers().rows()) out.push_back(row.full_name);
             return out;
         },
         [&] { click(tag_cell("Ewa Lis")); }, [&] { return workers.get_selected_worker_index(); },
         [&]() -> RowModelBase& { return workers.get_visible_workers(); },
         [&](std::function<void()> f) { QObject::connect(&workers, &UiWorkers::selected_worker_index_changed, f); },
         {"Jan Kowalski", "Ewa Lis", "Anna Nowak"},
         "INSERT INTO workers(first_name, last_name, position, department) VALUES ('Zofia', 'Zając', '', '')",
         "DELETE FROM workers WHERE first_name = 'Ewa'", "Ewa Lis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        click(named(c.page));
        for (int i = 0; i < c.header_clicks; ++i) click(captioned("TableHeaderCell", c.header));
        ASSERT_EQ(c.shown(), c.sorted);
        c.select();
        ASSERT_EQ(c.selected(), 1);

        const Changes& seen = watch(c.model(), c.on_selection);
        ASSERT_NO_FATAL_FAILURE(rediscover(3));
        EXPECT_EQ(c.shown(), c.sorted) << "unchanged snapshots keep the sort";
        EXPECT_EQ(c.selected(), 1);
        EXPECT_EQ(seen.resets, 0) << "an unchanged snapshot changes no model";
        EXPECT_EQ(seen.rows_changed, 0);
        EXPECT_EQ(seen.selections, 0);

        // A record read anew takes its place in the sort; the selection moves with its record.
        write_sql(c.added_sql);
        ASSERT_NO_FATAL_FAILURE(rediscover(1));
        const Keys shown = c.shown();
        ASSERT_EQ(shown.size(), c.sorted.size() + 1);
        EXPECT_EQ(Keys(shown.begin() + 1, shown.end()), c.sorted);
        EXPECT_EQ(c.selected(), 2);
        EXPECT_EQ(shown[static_cast<std::size_t>(c.selected())], c.selected_key);

        write_sql(c.gone_sql);
        ASSERT_NO_FATAL_FAILURE(rediscover(1));
        EXPECT_EQ(c.selected(), -1) << "no neighbour takes the selection";
    }
}

}  // namespace
}  // namespace quorv
