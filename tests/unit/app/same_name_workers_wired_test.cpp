// Two workers of one display name in the real program: every job that names a worker acts on the
// one picked, by his id (the tag popups, a worker added from them, the event forms, the events
// page's worker choice), and deleting one of them leaves the other every tag, event and correction.
#include "db/open_database.h"
#include "reader_pipe.h"
#include "sim/keyboard/reader_script.h"
#include "support/same_name_workers.h"
#include "wired_recorders.h"

#include <set>

namespace quorv::test {
namespace {

constexpr int kStoreman = 1;  // Jan Kowalski, Magazynier
constexpr int kDriver = 2;    // Jan Kowalski, Kierowca

class SameNameWorkersWired : public WiredRecorders {
protected:
    std::unique_ptr<ReaderPipe> reader;

    void start_program() {
        {
            auto conn = db::open_database(app_folder() / "quorv.db");
            ASSERT_TRUE(conn.ok());
            ASSERT_TRUE(conn->exec(kSameNameWorkers).ok());
        }
        reader = std::make_unique<ReaderPipe>(home() / "keys");
        start();
        reader->write(std::string("arrive 3 ") + sim::reader_name + "\n");
        ASSERT_TRUE(wait_for([&] {
            const QList<int> ids = reports().get_report_worker_ids();
            return ids.size() == 2 && ids.contains(kStoreman) && ids.contains(kDriver);
        }));
        events().set_start_date({1, 3, 2026});
        events().set_end_date({31, 3, 2026});
        events().set_device_type_filter(0);
    }
    UiEvents& events() { return window->global<UiEvents>(); }
    UiReports& reports() { return window->global<UiReports>(); }
    UiWorkers& workers() { return window->global<UiWorkers>(); }

    QQuickItem* chooser() const { return driver.part_of("worker_row", "chooser"); }
    QQuickItem* edit_of(const char* row) const { return driver.part_of(row, "edit"); }
    // Opens the box with the pointer and picks its entry `index` with the keys: two entries of one
    // text are told apart only by their place.
    void pick(QQuickItem* box, int index) {
        ASSERT_NE(box, nullptr);
        driver.click(box);
        auto* list = box->property("popup").value<QObject*>();
        ASSERT_TRUE(wait_for([&] { return list->property("opened").toBool(); }));
        for (int i = 0; i < 10; ++i) driver.key(Qt::Key_Up);
        for (int i = 0; i < 10 && box->property("highlightedIndex").toInt() < index; ++i) driver.key(Qt::Key_Down);
        ASSERT_EQ(box->property("highlightedIndex").toInt(), index);
        driver.key(Qt::Key_Return);
        ASSERT_TRUE(wait_for([&] { return !list->property("visible").toBool(); }));
    }
    void replace_text(const char* name, const QString& text) {
        driver.click(driver.named(name));
        driver.key(Qt::Key_A, Qt::ControlModifier);
        driver.key(Qt::Key_Backspace);
        driver.type(text);
    }
    // The worker's place in the event popups' list and the tag popups' list.
    int name_index(int worker) { return static_cast<int>(reports().get_report_worker_ids().indexOf(worker)); }
    int choice_index(int worker) { return static_cast<int>(window->global<UiTags>().get_worker_choice_ids().indexOf(worker)); }

    std::string stored(const std::string& sql) const {
        const auto rows = stored_column(sql.c_str());
        return rows.empty() ? "<none>" : rows.front();
    }
    // The position of the tag's stored worker.
    std::string owner_of(const std::string& tag) const {
        return stored("SELECT IFNULL(w.position, '<none>') FROM cards c LEFT JOIN workers w ON w.id = c.worker_id "
                      "WHERE c.token = '" + tag + "'");
    }
    std::string selected_worker_position() {
        const auto& rows = workers().get_visible_workers().rows();
        const int i = workers().get_selected_worker_index();
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].position : "";
    }

    // Ticks exactly this worker in the events page's worker choice and confirms it.
    void choose_alone(int worker) {
        driver.click(driver.named("workers_box"));
        QObject* popup = nullptr;
        ASSERT_TRUE(wait_for([&] { return (popup = open_popup("WorkerMultiSelectPopup")) != nullptr; }));
        const QList<int> ids = reports().get_report_worker_ids();
        for (QObject* row : driver.of_type("WorkerSelectRow"))
            if ((ids.value(row->property("index").toInt(), -1) == worker) != row->property("checked").toBool())
                driver.click(qobject_cast<QQuickItem*>(row));
        driver.click(popup->findChild<QQuickItem*>("confirm_button"));
        ASSERT_TRUE(wait_for([&] { return open_popup("WorkerMultiSelectPopup") == nullptr; }));
    }
    std::set<std::string> shown_event_ids() {
        std::set<std::string> out;
        for (const auto& row : events().get_events().rows()) out.insert(row.id);
        return out;
    }
    void click_event(const std::string& id) {
        int index = -1;
        ASSERT_TRUE(wait_for([&] {
            const auto& rows = events().get_events().rows();
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].id == id) index = static_cast<int>(i);
            return index >= 0;
        })) << id;
        for (QObject* row : driver.of_type("EventsTableRow"))
            if (row->property("index").toInt() == index) return driver.click(qobject_cast<QQuickItem*>(row));
        FAIL() << "no shown row of event " << id;
    }
    // What the worker holds: his tags, and every event of his tags or entered for him, by id.
    std::vector<std::string> held_by(int worker) const {
        const std::string id = std::to_string(worker);
        auto held = stored_column(("SELECT token FROM cards WHERE worker_id = " + id + " ORDER BY token").c_str());
        for (const auto& event : stored_column(
                 ("SELECT e.id || '|' || e.occurred_at || '|' || e.event_source || '|' || IFNULL(e.worker_id, '-') || "
                  "'|' || IFNULL(e.based_on_event_id, '-') FROM events e LEFT JOIN cards c ON c.id = e.card_id "
                  "WHERE c.worker_id = " + id + " OR e.worker_id = " + id + " ORDER BY e.id").c_str()))
            held.push_back(event);
        return held;
    }
};

TEST_F(SameNameWorkersWired, EveryJobTakesTheWorkerPickedAndDeletingOneLeavesTheOtherAllHeHad) {
    ASSERT_NO_FATAL_FAILURE(start_program());
    ASSERT_EQ(events().get_worker_names(), (QStringList{"Jan Kowalski", "Jan Kowalski"}));

    // A tag given through either popup, to either Jan or to a third one added from the popup.
    enum class Popup { AssignTag, NewTag };
    const struct {
        const char* what;
        Popup popup;
        const char* tag;
        int worker;              // 0: a Jan Kowalski added through "— dodaj nowego —"; -1: one stored
                                 // meanwhile, not yet listed in the window, "added" so
        const char* position;    // the stored worker's
    } tag_cases[] = {
        {"\"Przypisz znacznik\", the storeman", Popup::AssignTag, "00000000F1", kStoreman, "Magazynier"},
        {"\"Przypisz znacznik\", the driver", Popup::AssignTag, "00000000F2", kDriver, "Kierowca"},
        {"\"Przypisz znacznik\", a new namesake", Popup::AssignTag, "00000000F3", 0, "Spawacz"},
        {"\"Wykryto nowy RFID\", the storeman", Popup::NewTag, "00000000C1", kStoreman, "Magazynier"},
        {"\"Wykryto nowy RFID\", the driver", Popup::NewTag, "00000000C2", kDriver, "Kierowca"},
        {"\"Wykryto nowy RFID\", a new namesake", Popup::NewTag, "00000000C3", 0, "Monter"},
        {"\"Wykryto nowy RFID\", a namesake stored meanwhile", Popup::NewTag, "00000000C4", -1, "Tokarz"},
    };
    for (const auto& c : tag_cases) {
        SCOPED_TRACE(c.what);
        if (c.popup == Popup::AssignTag) {
            window->navigate(static_cast<int>(Page::Tags));
            QQuickItem* cell = nullptr;
            ASSERT_TRUE(wait_for([&] { return (cell = driver.captioned("TableRowCell", c.tag)) != nullptr; }));
            driver.click(cell);
            driver.click(driver.named("assign_button"));
            ASSERT_TRUE(wait_for([&] { return open_popup("AssignTagPopup") != nullptr; }));
        } else {
            window->navigate(static_cast<int>(Page::Workers));
            reader->write(sim::typed_tag(3, c.tag));
            ASSERT_TRUE(wait_for([&] {
                return open_popup("NewTagPopup") && text_named("tag_field") == c.tag;
            }));
            driver.click(driver.named("assign_box"));
        }
        if (c.worker > 0) {
            ASSERT_NO_FATAL_FAILURE(pick(chooser(), choice_index(c.worker)));
        } else {
            ASSERT_NO_FATAL_FAILURE(pick(chooser(), 1));  // "— dodaj nowego —"
            ASSERT_TRUE(wait_for([&] { return open_popup("AddWorkerPopup") != nullptr; }));
            driver.click(edit_of("first_name_row"));
            driver.type("Jan");
            driver.click(edit_of("last_name_row"));
            driver.type("Kowalski");
            driver.click(edit_of("position_row"));
            driver.type(c.position);
            if (c.worker < 0) {  // by another program on the file: the window lists him only later
                auto conn = db::Database::open(app_folder() / "quorv.db");
                ASSERT_TRUE(conn.ok());
                ASSERT_TRUE(conn->exec("INSERT INTO workers (first_name, last_name, position, department) "
                                       "VALUES ('Jan', 'Kowalski', '" + std::string(c.position) + "', '')")
                                .ok());
            }
            driver.key(Qt::Key_Return);
            ASSERT_TRUE(wait_for([&] { return open_popup("AddWorkerPopup") == nullptr; }));
        }
        ASSERT_TRUE(wait_for([&] { return chooser()->property("displayText").toString() == "Jan Kowalski"; }));
        driver.click(driver.named("confirm_button"));
        EXPECT_TRUE(wait_for([&] { return owner_of(c.tag) == c.position; })) << owner_of(c.tag);
        EXPECT_TRUE(wait_for([&] { return selected_worker_position() == c.position; }))
            << "the workers table selects the tag's own worker, not " << selected_worker_position();
    }
    EXPECT_EQ(stored_column("SELECT position FROM workers WHERE first_name = 'Jan' ORDER BY id"),
              (std::vector<std::string>{"Magazynier", "Kierowca", "Spawacz", "Monter", "Tokarz"}));

    // An event added for the driver is offered his tags alone and stored as his.
    window->navigate(static_cast<int>(Page::Events));
    ASSERT_NO_FATAL_FAILURE(choose_alone(kDriver));
    ASSERT_TRUE(wait_for([&] { return shown_event_ids() == std::set<std::string>{"4", "5"}; }));
    ASSERT_NO_FATAL_FAILURE(click_event("5"));  // his Stop at 16:00, on his day
    driver.click(driver.named("add_button"));
    ASSERT_TRUE(wait_for([&] { return open_popup("AddEventPopup") != nullptr; }));
    const auto offered = [&] {
        QStringList tags = events().get_add_event_tag_choices();
        tags.sort();
        return tags;
    };
    ASSERT_NO_FATAL_FAILURE(pick(driver.named("worker_box"), name_index(kStoreman)));
    ASSERT_TRUE(wait_for([&] { return offered() == QStringList{"00000000A1", "00000000C1", "00000000F1"}; }))
        << offered().join(",").toStdString();
    ASSERT_NO_FATAL_FAILURE(pick(driver.named("worker_box"), name_index(kDriver)));
    ASSERT_TRUE(wait_for([&] { return offered() == QStringList{"00000000B1", "00000000C2", "00000000F2"}; }))
        << offered().join(",").toStdString();
    ASSERT_NO_FATAL_FAILURE(
        pick(driver.named("tag_box"), static_cast<int>(events().get_add_event_tag_choices().indexOf("00000000B1"))));
    replace_text("hour_field", "12");
    replace_text("minute_field", "00");
    driver.click(driver.named("confirm_button"));
    ASSERT_TRUE(wait_for([&] {
        return stored("SELECT e.worker_id || '|' || c.token FROM events e JOIN cards c ON c.id = e.card_id "
                      "WHERE e.occurred_at = '2026-03-03T12:00:00Z'") == "2|00000000B1";
    })) << "the added event is the driver's";

    // An event of his edited: the correction is his.
    ASSERT_NO_FATAL_FAILURE(click_event("4"));  // his Start at 08:00
    driver.click(driver.named("edit_button"));
    ASSERT_TRUE(wait_for([&] { return open_popup("EditEventPopup") != nullptr; }));
    replace_text("minute_field", "15");
    driver.click(driver.named("confirm_button"));
    ASSERT_TRUE(wait_for([&] {
        return stored("SELECT worker_id || '|' || event_source FROM events WHERE based_on_event_id = 4") == "2|APP";
    })) << "the correction is the driver's";

    // The events page with each one chosen alone shows his rows only: those of his tags.
    for (const int worker : {kStoreman, kDriver}) {
        SCOPED_TRACE("worker " + std::to_string(worker));
        ASSERT_NO_FATAL_FAILURE(choose_alone(worker));
        const auto ids = stored_column(("SELECT e.id FROM events e JOIN cards c ON c.id = e.card_id WHERE c.worker_id = " +
                                        std::to_string(worker)).c_str());
        const std::set<std::string> own(ids.begin(), ids.end());
        EXPECT_TRUE(wait_for([&] { return shown_event_ids() == own; }));
        EXPECT_EQ(own.size(), worker == kStoreman ? 3u : 4u) << "his day: two recorder events, one or two by hand";
    }

    // Deleting the storeman counts his own hand-entered event alone and leaves the driver all he had.
    const auto driver_held = held_by(kDriver);
    ASSERT_EQ(driver_held.size(), 7u);  // three tags; two recorder events, the added one, the correction
    window->navigate(static_cast<int>(Page::Workers));
    QQuickItem* storeman = nullptr;
    ASSERT_TRUE(wait_for([&] { return (storeman = driver.captioned("TableRowCell", "Magazynier")) != nullptr; }));
    driver.click(storeman);
    ASSERT_EQ(selected_worker_position(), "Magazynier");
    driver.click(driver.named("delete_button"));
    QObject* confirm = nullptr;
    ASSERT_TRUE(wait_for([&] { return (confirm = open_popup("DeleteWorkerPopup")) != nullptr; }));
    EXPECT_TRUE(wait_for([&] { return confirm->property("events_count").toInt() == 1; }))
        << "counted: " << confirm->property("events_count").toInt();
    driver.click(driver.named("confirm_button"));
    ASSERT_TRUE(wait_for([&] { return workers().get_all_workers().size() == 4; }));
    EXPECT_EQ(stored_column("SELECT position FROM workers ORDER BY id"),
              (std::vector<std::string>{"Kierowca", "Spawacz", "Monter", "Tokarz"}));
    EXPECT_EQ(held_by(kDriver), driver_held);
    EXPECT_EQ(stored_column("SELECT id || '|' || event_source FROM events WHERE card_id = 1 ORDER BY id"),
              (std::vector<std::string>{"1|USB", "2|USB"}))
        << "the storeman's recorder events stay, his own one by hand goes with him";
}

}  // namespace
}  // namespace quorv::test
