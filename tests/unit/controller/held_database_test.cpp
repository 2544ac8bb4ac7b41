// A change made in the real window while another program holds quorv.db past the database
// worker's wait (exclusively, or as a viewer with an unsaved change): the popup that asked for it closes as always, then the window tells what was not
// stored and why, nothing is stored or shown as stored, and the same step with the file free
// stores it. One test per change, so that the shards spread them: each waits out the whole wait.
// Beside them, the changes the program itself refuses and those a file it cannot write refuses.
#include "controller/alias_handlers.h"
#include "controller/event_dialog_handlers.h"
#include "controller/recorder_list_handlers.h"
#include "events_fixture.h"
#include "support/child_items.h"
#include "support/full_disk.h"
#include "support/held_database.h"
#include "support/screen_reader.h"
#include "support/told_not_stored.h"
#include "support/unwritable.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

constexpr int kToldWithin = 20000;  // ms: the wait of 5 s, on a busy machine
const QString kHeld = "Baza danych jest używana przez inny program. Spróbuj ponownie.";

struct HeldDatabaseTest : EventsPageTest, ::testing::WithParamInterface<Hold> {
    HeldDatabase holder{db_file()};
    std::vector<std::string> shown_before;  // the workers table before the held step

    void register_handlers(const controller::HandlerContext& handlers) override {
        EventsPageTest::register_handlers(handlers);
        controller::register_event_dialog_handlers(handlers);
        controller::register_alias_handlers(handlers);
        controller::register_recorder_list_handlers(handlers);
    }
    void TearDown() override {
        holder.release();
        EventsPageTest::TearDown();
    }

    std::vector<std::string> stored(const std::string& sql) { return stored_column(sql); }
    QObject* told_popup() {
        auto found = popups("ChangeNotStoredPopup");
        return found.size() == 1 ? found.front() : nullptr;
    }
    // With the file held, `act` is what the user does; the window tells `change` as not stored
    // because the file is held, and once the file is free the rows of `sql` are as before.
    void told_while_held(const std::function<void()>& act, const QString& change, const std::string& sql) {
        ASSERT_TRUE(caught_up());
        const std::vector<std::string> before = stored(sql);
        shown_before = shown_workers();
        ASSERT_NO_FATAL_FAILURE(holder.hold(GetParam()));
        ASSERT_NO_FATAL_FAILURE(act());
        const bool told = QTest::qWaitFor([&] { return told_popup() != nullptr; }, kToldWithin);
        holder.release();
        ASSERT_TRUE(told) << "no popup tells " << change.toStdString();
        EXPECT_EQ(told_popup()->property("title").toString(), "Nie zapisano w bazie danych");
        EXPECT_EQ(told_not_stored(told_popup()), QStringList{change + "|" + kHeld});
        ASSERT_TRUE(caught_up());
        EXPECT_EQ(stored(sql), before) << "nothing stored";
    }
    // Once the step is stored, nothing more is told.
    void nothing_more_told() {
        ASSERT_TRUE(caught_up());
        EXPECT_EQ(told_popup(), nullptr);
    }
    // The popup that tells it goes with the user's key (Space presses its button, which has the
    // focus as it comes).
    void leave_told(Qt::Key k) {
        key(k);
        EXPECT_TRUE(wait_until([&] { return told_popup() == nullptr; }));
    }

    std::vector<std::string> shown_workers() {
        std::vector<std::string> out;
        for (const auto& row : app->global<UiWorkers>().get_visible_workers().rows())
            out.push_back(row.full_name + "|" + row.position);
        return out;
    }
    void on_workers_page() {
        click(named("nav_workers"));
        ASSERT_TRUE(wait_until([&] { return tag_cell("Jan Kowalski") != nullptr; }));
    }
    // The delete questions that count what goes with their subject: the recorder Biuro's and Jan
    // Kowalski's, who has a tag.
    struct DeleteQuestion {
        const char* what;
        std::function<void()> ask;  // opens the question, or asks for it
        const char* popup;
        const char* line;     // what shows the count
        QString counted;      // the line with the file free
        QString all_events;   // the line while the count is missing
        const char* refused;  // the log line of a refused count
    };
    std::vector<DeleteQuestion> delete_questions() {
        auto& devices = app->global<UiDevices>();
        devices.set_startup_flag_a(true);
        devices.set_startup_flag_b(true);
        const auto delete_button = [this](const char* mac) -> QQuickItem* {
            for (QObject* card : of_type("DeviceCard"))
                if (card->property("mac").toString() == mac) return visible_child(card, "delete_button");
            return nullptr;
        };
        return {
            {"a recorder",
             [this, delete_button] {
                 click(named("nav_devices"));
                 ASSERT_TRUE(wait_until([&] { return delete_button("AA:00:00:00:00:02") != nullptr; }));
                 click(delete_button("AA:00:00:00:00:02"));  // Biuro
             },
             "DeleteDevicePopup", "events_line", "Zostaną usunięte także 4 zdarzenia z tego rejestratora.",
             "Zostaną usunięte także wszystkie zdarzenia z tego rejestratora.",
             "[ERROR] Błąd liczenia zdarzeń urządzenia: database is locked"},
            {"a worker with a tag",
             [this] {
                 ASSERT_NO_FATAL_FAILURE(on_workers_page());
                 click(tag_cell("Jan Kowalski"));
                 click(named("delete_button"));
             },
             "DeleteWorkerPopup", "warning_text",
             "Zostanie usunięty pracownik oraz wszystkie jego przypisania znaczników RFID oraz 3 zdarzenia dodane "
             "ręcznie.",
             "Zostanie usunięty pracownik oraz wszystkie jego przypisania znaczników RFID oraz wszystkie jego "
             "zdarzenia dodane ręcznie.",
             "[ERROR] Błąd liczenia zdarzeń pracownika: database is locked"},
        };
    }
    // Olga Wrona added through the workers page's form.
    void add_worker() {
        click(named("add_button"));
        ASSERT_NE(named("first_name_row"), nullptr);
        click(row_field("first_name_row"));
        type("Olga");
        click(row_field("last_name_row"));
        type("Wrona");
        click(named("confirm_button"));
        EXPECT_EQ(named("first_name_row"), nullptr) << "the form closes as after a save";
    }
};

const char* const kWorkers = "SELECT first_name || ' ' || last_name || '|' || position FROM workers ORDER BY id";
const char* const kCards = "SELECT token || '|' || IFNULL(worker_id, '-') FROM cards ORDER BY token";
const char* const kEvents = "SELECT id || '|' || event_source || '|' || occurred_at FROM events ORDER BY id";

TEST_P(HeldDatabaseTest, AWorkerAddedWhileTheFileIsHeldIsToldAndAddedOnceItIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(on_workers_page());
    ASSERT_NO_FATAL_FAILURE(told_while_held([&] { add_worker(); }, "Dodanie pracownika Olga Wrona", kWorkers));
    EXPECT_EQ(shown_workers(), shown_before) << "nothing shown as stored";
    leave_told(Qt::Key_Escape);

    add_worker();
    ASSERT_TRUE(wait_until([&] { return stored(kWorkers).size() == 4; }));
    EXPECT_EQ(stored(kWorkers).back(), "Olga Wrona|");
    EXPECT_TRUE(wait_until([&] { return shown_workers().size() == 4; }));
    nothing_more_told();
}

TEST_P(HeldDatabaseTest, AWorkersEditWhileTheFileIsHeldIsToldAndStoredOnceItIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(on_workers_page());
    const auto edit = [&] {
        click(tag_cell("Jan Kowalski"));
        click(named("edit_button"));
        ASSERT_TRUE(wait_until([&] { return named("position_row") != nullptr; }));
        retype(row_field("position_row"), "Kierowca");
        click(named("confirm_button"));
        EXPECT_EQ(named("position_row"), nullptr) << "the form closes as after a save";
    };
    ASSERT_NO_FATAL_FAILURE(told_while_held(edit, "Zmiana danych pracownika Jan Kowalski", kWorkers));
    EXPECT_EQ(shown_workers(), shown_before) << "nothing shown as stored";
    leave_told(Qt::Key_Return);

    edit();
    ASSERT_TRUE(wait_until([&] { return stored(kWorkers).at(1) == "Jan Kowalski|Kierowca"; }));
    nothing_more_told();
}

// Not a held file: the program itself refuses the edit of a worker another program changed or
// deleted since the form opened. The popup tells which in the program's words, with the focus on its
// button, where a reader hears the change and the reason; the other program's change stays.
TEST_F(HeldDatabaseTest, AWorkersEditRefusedByTheProgramIsToldInItsWords) {
    struct Case {
        const char* meanwhile;  // what the other program does while the form is open
        QString reason;
        std::vector<std::string> stored;  // the workers afterwards
        std::vector<std::string> shown;   // as the list shows them, by name
    };
    const Case cases[] = {
        {"UPDATE workers SET position = 'Magazynier' WHERE first_name = 'Jan'",
         "Dane tego pracownika zostały w międzyczasie zmienione w innym programie. Otwórz edycję ponownie, aby "
         "zobaczyć aktualne dane.",
         {"Anna Nowak|", "Jan Kowalski|Magazynier", "Ewa Lis|"},
         {"Anna Nowak|", "Ewa Lis|", "Jan Kowalski|Magazynier"}},
        {"DELETE FROM workers WHERE first_name = 'Jan'",
         "Tego pracownika nie ma już w bazie danych; został usunięty w innym programie.",
         {"Anna Nowak|", "Ewa Lis|"},
         {"Anna Nowak|", "Ewa Lis|"}},
    };
    ScreenReader reader;
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(on_workers_page());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        click(tag_cell("Jan Kowalski"));
        click(named("edit_button"));
        ASSERT_TRUE(wait_until([&] { return named("position_row") != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(write_sql(c.meanwhile));
        retype(row_field("position_row"), "Kierowca");
        click(named("confirm_button"));
        ASSERT_TRUE(wait_until([&] { return told_popup() != nullptr; }));
        const QString change = "Zmiana danych pracownika Jan Kowalski";
        EXPECT_EQ(told_not_stored(told_popup()), QStringList{change + "|" + c.reason});
        QAccessibleInterface* heard = ScreenReader::focused_object(app->window());
        ASSERT_TRUE(heard);
        EXPECT_EQ(heard->role(), QAccessible::Button);
        EXPECT_EQ(heard->text(QAccessible::Name), "Ok");
        EXPECT_EQ(heard->text(QAccessible::Description), change + ": " + c.reason);
        ASSERT_TRUE(caught_up());
        EXPECT_EQ(stored(kWorkers), c.stored);
        EXPECT_EQ(shown_workers(), c.shown) << "the list shows what another edit would start from";
        leave_told(Qt::Key_Space);
    }
}

// Another program changes Jan, or gives him another tag, while the user's delete question is open:
// Jan is not deleted (nor his tags freed), and the refusal names the delete and why; the list then
// shows the other program's data. Asked again, and deleted elsewhere meanwhile, he is gone as the
// user asked: nothing is told.
TEST_F(HeldDatabaseTest, AWorkersDeleteAfterAnotherProgramsChangeIsRefusedAndToldWhileOneDeletedElsewhereIsGone) {
    struct Case {
        const char* meanwhile;  // what the other program does while the question is open
        QStringList told;       // change|reason, none when nothing is told
        std::vector<std::string> stored;  // the workers afterwards
        std::vector<std::string> shown;   // as the list shows them, by name
    };
    const Case cases[] = {
        {"UPDATE workers SET position = 'Magazynier' WHERE first_name = 'Jan'",
         {"Usunięcie pracownika Jan Kowalski|Dane tego pracownika zostały w międzyczasie zmienione w innym "
          "programie, więc nie został usunięty. Sprawdź jego aktualne dane na liście i usuń go ponownie, jeśli "
          "nadal tego chcesz."},
         {"Anna Nowak|", "Jan Kowalski|Magazynier", "Ewa Lis|"},
         {"Anna Nowak|", "Ewa Lis|", "Jan Kowalski|Magazynier"}},
        {"INSERT INTO cards(token, worker_id) VALUES ('00DD000004', 2)",
         {"Usunięcie pracownika Jan Kowalski|Znaczniki RFID tego pracownika zostały w międzyczasie zmienione w "
          "innym programie, więc nie został usunięty. Sprawdź jego aktualne dane na liście i usuń go ponownie, "
          "jeśli nadal tego chcesz."},
         {"Anna Nowak|", "Jan Kowalski|Magazynier", "Ewa Lis|"},
         {"Anna Nowak|", "Ewa Lis|", "Jan Kowalski|Magazynier"}},
        {"DELETE FROM workers WHERE first_name = 'Jan'", {}, {"Anna Nowak|", "Ewa Lis|"}, {"Anna Nowak|", "Ewa Lis|"}},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(on_workers_page());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        ASSERT_TRUE(wait_until([&] { return tag_cell("Jan Kowalski") != nullptr; }));
        click(tag_cell("Jan Kowalski"));
        click(named("delete_button"));
        ASSERT_TRUE(wait_until([&] { return named("confirm_button") != nullptr; }));
        ASSERT_NO_FATAL_FAILURE(write_sql(c.meanwhile));
        click(named("confirm_button"));
        ASSERT_TRUE(caught_up());
        EXPECT_EQ(stored(kWorkers), c.stored);
        EXPECT_TRUE(wait_until([&] { return shown_workers() == c.shown; })) << "the list follows the file";
        if (c.told.isEmpty()) {
            EXPECT_EQ(told_popup(), nullptr);
        } else {
            ASSERT_TRUE(wait_until([&] { return told_popup() != nullptr; }));
            EXPECT_EQ(told_not_stored(told_popup()), c.told);
            leave_told(Qt::Key_Space);
        }
    }
}

TEST_P(HeldDatabaseTest, AWorkersDeleteWhileTheFileIsHeldIsToldAndDoneOnceItIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(on_workers_page());
    // Jan has a tag: the delete is asked about, and the file is held from the answer on.
    const auto ask = [&] {
        click(tag_cell("Jan Kowalski"));
        click(named("delete_button"));
        ASSERT_TRUE(wait_until([&] { return named("confirm_button") != nullptr; }));
        ASSERT_TRUE(caught_up());
    };
    ASSERT_NO_FATAL_FAILURE(ask());
    const auto confirm = [&] {
        click(named("confirm_button"));
        EXPECT_EQ(named("confirm_button"), nullptr);
    };
    ASSERT_NO_FATAL_FAILURE(told_while_held(confirm, "Usunięcie pracownika Jan Kowalski", kWorkers));
    EXPECT_EQ(shown_workers(), shown_before) << "nothing shown as stored";
    leave_told(Qt::Key_Space);

    ASSERT_NO_FATAL_FAILURE(ask());
    confirm();
    ASSERT_TRUE(wait_until([&] { return stored(kWorkers).size() == 2; }));
    EXPECT_EQ(stored(kWorkers), (std::vector<std::string>{"Anna Nowak|", "Ewa Lis|"}));
    nothing_more_told();
}

// The delete questions count what goes with the recorder or the worker. Another program holds the
// file as the question opens, so the count is refused: the question still says that the events go,
// all of them, and a worker without tags is asked about rather than deleted at once. With the file
// free the questions count them again.
TEST_F(HeldDatabaseTest, ADeleteQuestionWhoseCountTheHeldFileRefusesStillSaysThatTheEventsGo) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (const DeleteQuestion& c : delete_questions()) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(caught_up());
        const std::size_t refusals = log.count(c.refused);
        ASSERT_NO_FATAL_FAILURE(holder.hold(Hold::exclusive));
        ASSERT_NO_FATAL_FAILURE(c.ask());
        ASSERT_TRUE(wait_until([&] { return named(c.line) != nullptr; }));
        EXPECT_EQ(log.count(c.refused), refusals) << "opened after its short wait, before the count's refusal";
        EXPECT_EQ(text_of(c.line), c.all_events) << "while counted";
        const bool refused = QTest::qWaitFor([&] { return log.count(c.refused) > refusals; }, kToldWithin);
        holder.release();
        ASSERT_TRUE(refused);
        ASSERT_TRUE(caught_up());
        EXPECT_EQ(text_of(c.line), c.all_events) << "once the count was refused";
        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return named(c.line) == nullptr; }));

        ASSERT_NO_FATAL_FAILURE(c.ask());
        EXPECT_TRUE(wait_until([&] { return text_of(c.line) == c.counted; })) << text_of(c.line).toStdString();
        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return named(c.line) == nullptr; }));
    }

    // Ewa has no tag: her question waits for the count, and a refused one asks rather than deletes.
    const std::string refused = delete_questions().back().refused;
    const std::size_t refusals = log.count(refused);
    ASSERT_NO_FATAL_FAILURE(holder.hold(Hold::exclusive));
    click(tag_cell("Ewa Lis"));
    click(named("delete_button"));
    const bool asked = QTest::qWaitFor([&] { return named("warning_text") != nullptr; }, kToldWithin);
    const bool asked_once_refused = log.count(refused) > refusals;
    holder.release();
    ASSERT_TRUE(asked) << "deleted unasked";
    EXPECT_TRUE(asked_once_refused) << "asked after the short wait, before the count";
    EXPECT_EQ(text_of("warning_text"), delete_questions().back().all_events);
    key(Qt::Key_Escape);
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(stored(kWorkers), (std::vector<std::string>{"Anna Nowak|", "Jan Kowalski|", "Ewa Lis|"}));
    click(tag_cell("Ewa Lis"));
    click(named("delete_button"));  // nothing of hers to count: she goes at once
    ASSERT_TRUE(wait_until([&] { return stored(kWorkers).size() == 2; }));
    EXPECT_EQ(told_popup(), nullptr);
}

// With the file free, each delete question opens with the count it keeps, from its first frame,
// centred on that size.
TEST_F(HeldDatabaseTest, ADeleteQuestionOpensWithTheWordsItKeepsCentredOnThem) {
    ASSERT_NO_FATAL_FAILURE(start());
    for (const DeleteQuestion& c : delete_questions()) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(caught_up());
        // What each frame shows of the question: its line and the offset of its centre from the window's.
        QStringList shown;
        std::vector<QPointF> offsets;
        const auto on_frame = QObject::connect(app->window(), &QQuickWindow::frameSwapped, [&] {
            const auto open = popups(c.popup);
            if (open.empty() || !named(c.line)) return;
            if (shown.empty() || shown.back() != text_of(c.line)) shown << text_of(c.line);
            QObject* frame = open.front();
            const auto* owner = frame->property("parent").value<QQuickItem*>();
            const QPointF centre = owner->mapToScene(
                QPointF(frame->property("x").toReal() + frame->property("width").toReal() / 2,
                        frame->property("y").toReal() + frame->property("height").toReal() / 2));
            offsets.push_back(centre - QPointF(app->window()->width() / 2.0, app->window()->height() / 2.0));
        });
        ASSERT_NO_FATAL_FAILURE(c.ask());
        EXPECT_TRUE(wait_until([&] { return !shown.empty(); }));
        ASSERT_TRUE(caught_up());
        QTest::qWait(600);  // past the question's wait for its count: a late count would show by now
        QObject::disconnect(on_frame);
        EXPECT_EQ(shown, QStringList{c.counted});
        qreal off_centre = 0;
        for (const QPointF& offset : offsets) off_centre = std::max({off_centre, std::abs(offset.x()), std::abs(offset.y())});
        EXPECT_LT(off_centre, 1.0) << "px from the window's centre";
        key(Qt::Key_Escape);
        ASSERT_TRUE(wait_until([&] { return named(c.line) == nullptr; }));
    }
}

TEST_P(HeldDatabaseTest, ANewTagAddedWhileTheFileIsHeldIsToldAndAddedOnceItIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    click(named("nav_tags"));
    const auto add = [&] {
        app->invoke_show_new_tag("00000000C9", "");
        ASSERT_TRUE(wait_until([&] { return !popups("NewTagPopup").empty() && named("confirm_button"); }));
        click(named("confirm_button"));  // "Dodaj"
        EXPECT_TRUE(wait_until([&] { return popups("NewTagPopup").empty(); }));
    };
    ASSERT_NO_FATAL_FAILURE(told_while_held(add, "Dodanie znacznika 00000000C9", kCards));
    EXPECT_EQ(shown_tags().size(), 3u);
    click(told_popup()->findChild<QQuickItem*>("ok_button"));
    EXPECT_TRUE(wait_until([&] { return told_popup() == nullptr; }));

    add();
    ASSERT_TRUE(wait_until([&] { return stored(kCards).size() == 4; }));
    EXPECT_EQ(stored(kCards).front(), "00000000C9|-");
    EXPECT_TRUE(wait_until([&] { return shown_tags().size() == 4; }));
    nothing_more_told();
}

TEST_P(HeldDatabaseTest, AnEventAddedWhileTheFileIsHeldIsToldAndAddedOnceItIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto fill = [&] {
        click(named("add_button"));
        ASSERT_FALSE(popups("AddEventPopup").empty());
        // Worker names are sorted: 0 Anna Nowak; 07-03-2025 08:05, a K513x Start.
        for (const auto& [box, entry] : {std::pair{"worker_box", 0}, {"year_box", 5}, {"month_box", 2}, {"day_box", 6}})
            ASSERT_NO_FATAL_FAILURE(choose(box, entry));
        retype(named("hour_field"), "8");
        retype(named("minute_field"), "05");
        ASSERT_NO_FATAL_FAILURE(choose("recorder_type_box", 1));
        ASSERT_NO_FATAL_FAILURE(choose("event_type_box", 2));
        ASSERT_TRUE(wait_until([&] { return named("tag_box") && named("tag_box")->property("displayText").toString() == "00AA000001"; }));
    };
    const auto confirm = [&] {
        click(named("confirm_button"));
        EXPECT_TRUE(popups("AddEventPopup").empty()) << "the form closes as after a save";
    };
    const std::string added_sql = "SELECT occurred_at FROM events WHERE event_source = 'APP' ORDER BY id";
    ASSERT_NO_FATAL_FAILURE(fill());
    ASSERT_NO_FATAL_FAILURE(told_while_held(confirm, "Dodanie zdarzenia Anna Nowak, 07-03-2025 08:05", added_sql));
    leave_told(Qt::Key_Escape);

    ASSERT_NO_FATAL_FAILURE(fill());
    confirm();
    ASSERT_TRUE(wait_until([&] { return stored(added_sql).size() == 3; }));
    EXPECT_EQ(stored(added_sql).back(), "2025-03-07T08:05:00Z");
    nothing_more_told();
}

TEST_P(HeldDatabaseTest, AnEventsEditWhileTheFileIsHeldIsToldAndStoredOnceItIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto edit = [&] {
        ASSERT_NO_FATAL_FAILURE(click_event("1"));  // Anna's Start at 08:00
        click(named("edit_button"));
        ASSERT_TRUE(wait_until([&] { return named("hour_field") != nullptr; }));
        retype(named("hour_field"), "09");
        click(named("confirm_button"));
        EXPECT_TRUE(popups("EditEventPopup").empty()) << "the form closes as after a save";
    };
    ASSERT_NO_FATAL_FAILURE(told_while_held(edit, "Zmiana zdarzenia Anna Nowak, 02-01-2025 08:00", kEvents));
    EXPECT_GE(index_of_id("1"), 0);
    EXPECT_EQ(index_of_id("10"), -1) << "no correction shown";
    leave_told(Qt::Key_Return);

    edit();
    ASSERT_TRUE(wait_until([&] { return stored(kEvents).size() == 10; }));
    EXPECT_EQ(stored(kEvents).front(), "1|DELETED|2025-01-02T08:00:00Z");
    EXPECT_EQ(stored(kEvents).back(), "10|APP|2025-01-02T09:00:00Z");
    nothing_more_told();
}

TEST_P(HeldDatabaseTest, AnEventsDeleteWhileTheFileIsHeldIsToldAndDoneOnceItIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto remove = [&] {
        ASSERT_NO_FATAL_FAILURE(click_event("1"));
        click(named("delete_button"));
    };
    ASSERT_NO_FATAL_FAILURE(told_while_held(remove, "Usunięcie zdarzenia Anna Nowak, 02-01-2025 08:00", kEvents));
    EXPECT_EQ(item("delete_button")->property("text").toString(), "Usuń") << "not shown as deleted";
    leave_told(Qt::Key_Space);

    remove();
    ASSERT_TRUE(wait_until([&] { return stored(kEvents).front() == "1|DELETED|2025-01-02T08:00:00Z"; }));
    nothing_more_told();
}

// The links report what they find while the file is held: a recorder found again as it is stored
// is not told, and a new one found twice is told once, named by the model it reported, and stored
// once the file is free, with no report sent again.
TEST_P(HeldDatabaseTest, ARecorderFoundAgainWhileTheFileIsHeldIsNotToldAndANewOneIsToldOnceAndStoredOnceItIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto& devices = app->global<UiDevices>();
    const std::string recorders =
        "SELECT mac || '|' || IFNULL(alias, '') || '|' || model_number || '|' || connection FROM devices ORDER BY mac";
    std::vector<std::string> after = stored(recorders);
    after.push_back("AA:00:00:00:00:09||513|3");
    ASSERT_TRUE(caught_up());
    ASSERT_NO_FATAL_FAILURE(holder.hold(GetParam()));
    devices.invoke_insert_mac("AA:00:00:00:00:09", 513, 3);  // a new recorder on the network
    devices.invoke_insert_mac("AA:00:00:00:00:01", 512, 2);  // Hala plugged in again
    devices.invoke_alias_confirmed("AA:00:00:00:00:01", "Hala", 0);  // with the alias it is stored with
    devices.invoke_insert_mac("AA:00:00:00:00:09", 513, 3);  // the next discovery
    const bool told = QTest::qWaitFor([&] { return told_popup() != nullptr; }, kToldWithin);
    holder.release();
    ASSERT_TRUE(told);
    const auto shown = [&] {
        const auto rows = devices.get_connected_devices().rows();
        return std::any_of(rows.begin(), rows.end(), [](const UiDeviceRow& row) { return row.mac == "AA:00:00:00:00:09"; });
    };
    EXPECT_TRUE(wait_until(shown, kToldWithin)) << "the new recorder's row comes once the file is free";
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(stored(recorders), after);
    // The program writes it once the file is free: the user is not asked to try again.
    EXPECT_EQ(told_not_stored(told_popup()),
              QStringList{"Dodanie urządzenia K513WiFi (MAC:AA:00:00:00:00:09)|Baza danych jest używana przez inny "
                          "program. Urządzenie zostanie zapisane, gdy baza danych będzie wolna."});
    leave_told(Qt::Key_Return);
    nothing_more_told();
}

// A recorder the window knows only from the database (its USB cable pulled while its alias popup is
// open): the popup waits for the database's answer, and shows the alias as saved only once it is.
TEST_P(HeldDatabaseTest, AnAliasSavedToTheHeldFileIsShownAsNotSavedAndIsSavedOnceTheFileIsFree) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto& devices = app->global<UiDevices>();
    devices.set_startup_flag_a(true);
    devices.set_startup_flag_b(true);
    click(named("nav_devices"));
    const std::string mac = "AA:00:00:00:00:01";  // Hala, a K512W
    // The USB link marks the row attached or not, in place.
    const auto plug = [&](bool attached) {
        auto& rows = devices.get_connected_devices();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows.at(i).mac != mac) continue;
            UiDeviceRow row = rows.at(i);
            row.usb_attached = attached;
            rows.set_row(i, row);
        }
    };
    const auto alias_button = [&]() -> QQuickItem* {
        for (QObject* card : of_type("DeviceCard"))
            if (card->property("mac").toString().toStdString() == mac) return visible_child(card, "change_alias_button");
        return nullptr;
    };
    ASSERT_TRUE(wait_until([&] { return alias_button() != nullptr; }));
    // The texts the alias popup's result line has shown, in turn; the one shown now, or none.
    QStringList results;
    const auto shown_result = [&]() -> QString {
        const auto open = popups("DeviceAliasPopup");
        QQuickItem* line = open.empty() ? nullptr : visible_child(open.front(), "alias_result");
        if (!line) return {};
        const QString text = line->property("text").toString();
        if (results.isEmpty() || results.back() != text) results << text;
        return text;
    };
    const auto save = [&] {
        plug(true);
        click(alias_button());
        ASSERT_TRUE(wait_until([&] { return named("alias_field") != nullptr; }));
        plug(false);  // the cable pulled
        click(named("alias_field"));
        key(Qt::Key_A, Qt::ControlModifier);
        type("Brama");
        click(named("save_button"));
        shown_result();
    };
    const std::string aliases = "SELECT mac || '|' || IFNULL(alias, '') FROM devices ORDER BY mac";
    const std::vector<std::string> before = stored(aliases);

    ASSERT_NO_FATAL_FAILURE(holder.hold(GetParam()));
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_FALSE(item("save_button")->isEnabled()) << "the popup waits for the database";
    const bool answered = QTest::qWaitFor([&] { return !shown_result().isEmpty(); }, kToldWithin);
    holder.release();
    ASSERT_TRUE(answered) << "the alias popup shows no result";
    EXPECT_EQ(results, QStringList{"Nie udało się zapisać aliasu urządzenia."});
    EXPECT_EQ(told_popup(), nullptr) << "the reason waits for the alias popup";
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(stored(aliases), before);
    click(named("save_button"));  // "Zamknij"
    ASSERT_TRUE(wait_until([&] { return told_popup() != nullptr; }));
    EXPECT_EQ(told_not_stored(told_popup()), QStringList{"Zmiana aliasu urządzenia K512W (Hala)|" + kHeld});
    leave_told(Qt::Key_Return);

    results.clear();
    ASSERT_NO_FATAL_FAILURE(save());
    ASSERT_TRUE(wait_until([&] { return !shown_result().isEmpty(); }));
    EXPECT_EQ(results, QStringList{"Alias urządzenia został zapisany."});
    EXPECT_EQ(stored(aliases).front(), mac + "|Brama");
    click(named("save_button"));
    nothing_more_told();
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldDatabaseTest, ::testing::ValuesIn(kHolds), hold_name);

// A file the program cannot write: the worker's add is refused and told once, in Polish words that
// say why, with SQLite's text after them; nothing is stored or shown as stored.
struct UnwritableDatabaseTest : HeldDatabaseTest {
    void add_refused_with(const QString& reason) {
        ASSERT_NO_FATAL_FAILURE(on_workers_page());
        ASSERT_TRUE(caught_up());
        const std::vector<std::string> before = stored(kWorkers);
        shown_before = shown_workers();
        ASSERT_NO_FATAL_FAILURE(add_worker());
        ASSERT_TRUE(wait_until([&] { return told_popup() != nullptr; }));
        EXPECT_EQ(told_not_stored(told_popup()), QStringList{"Dodanie pracownika Olga Wrona|" + reason});
        ASSERT_TRUE(caught_up());
        EXPECT_EQ(stored(kWorkers), before);
        EXPECT_EQ(shown_workers(), shown_before);
    }
};

const QString kReadOnly =
    "Nie można zapisać zmian: plik bazy danych jest tylko do odczytu (brak prawa zapisu). Baza danych zgłosiła "
    "błąd: ";

// The file itself, or its folder (where the change's journal is written), as on a share without the
// write right.
TEST_F(UnwritableDatabaseTest, AChangeToAFileWithoutTheWriteRightIsToldAsSuch) {
    ASSERT_NO_FATAL_FAILURE(write_sql(kEventsSeed));
    const Unwritable file(db_file());
    if (!file.refused()) GTEST_SKIP() << "the file cannot be made read-only here";
    ASSERT_NO_FATAL_FAILURE(start({}));
    add_refused_with(kReadOnly + "attempt to write a readonly database");
}

TEST_F(UnwritableDatabaseTest, AChangeInAFolderWithoutTheWriteRightIsToldAsSuch) {
    ASSERT_NO_FATAL_FAILURE(write_sql(kEventsSeed));
    const Unwritable folder(db_file().parent_path());
    if (!folder.refused()) GTEST_SKIP() << "the folder cannot be made read-only here";
    ASSERT_NO_FATAL_FAILURE(start({}));
    // The immutable folder refuses the journal's creation outright; the write bits, as a missing right.
    add_refused_with(kReadOnly +
                     (folder.immutable() ? "unable to open database file" : "attempt to write a readonly database"));
}

TEST_F(UnwritableDatabaseTest, AChangeOnAFullDiskIsToldAsSuch) {
    const FullDisk disk(db_file().parent_path());
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(disk.fill());
    add_refused_with("Nie można zapisać zmian: brak miejsca na dysku. Baza danych zgłosiła błąd: database or disk "
                     "is full");
}

}  // namespace
}  // namespace quorv::test
