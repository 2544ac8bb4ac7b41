// Drives the add and edit event popups and the delete button of the real events page against the
// real database worker and handlers, and checks the shown rows and the stored events.
#include "controller/event_dialog_handlers.h"
#include "events_fixture.h"
#include "stamped_presses.h"

#include <QQuickItem>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorv {
namespace {

namespace chr = std::chrono;
using Ids = std::vector<std::string>;

// The events page's fixture with a second tag for Anna, a USB Stop event of a K513x recorder and an
// APP event made from a deleted USB one.
const std::string kDialogsSeed = std::string(test::kEventsSeed) + R"(
INSERT INTO cards(token, worker_id) VALUES ('00AA000002', 1);
INSERT INTO events(id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source,
                   based_on_event_id) VALUES
  (10, 1, 1, NULL, '2025-01-02T10:30:00Z', 'RFID', 'Break', 'APP', 4),
  (11, 1, 1, 2, '2025-01-02T16:00:00Z', 'RFID', 'Stop', 'USB', NULL),
  (12, 2, 2, 2, '2019-06-15T07:05:00Z', 'RFID', 'Remote', 'USB', NULL);
)";

struct EventDialogsTest : test::EventsPageTest {
    void register_handlers(const controller::HandlerContext& handlers) override {
        EventsPageTest::register_handlers(handlers);
        controller::register_event_dialog_handlers(handlers);
    }
    void start_dialogs() { start(kDialogsSeed); }

    // One stored event: occurred_at|event_type|event_marker|event_source|worker|card|device|based_on.
    std::string stored(const std::string& where) {
        return query("SELECT occurred_at || '|' || event_type || '|' || IFNULL(event_marker, 'NULL') || '|' || "
                     "IFNULL(event_source, 'NULL') || '|' || IFNULL(worker_id, 'NULL') || '|' || "
                     "IFNULL(card_id, 'NULL') || '|' || IFNULL(device_id, 'NULL') || '|' || "
                     "IFNULL(based_on_event_id, 'NULL') FROM events WHERE " + where + " ORDER BY id");
    }
    // The rows of one text column, one a line; read again while the database worker writes.
    std::string query(const std::string& sql) {
        std::optional<std::string> rows;
        if (!QTest::qWaitFor([&] { return (rows = read_rows(sql)).has_value(); }, 20000))
            ADD_FAILURE() << "cannot read: " << sql;
        return rows.value_or("");
    }
    // The rows of one text column, one a line; none while the file cannot be read.
    std::optional<std::string> read_rows(const std::string& sql) {
        auto conn = db::Database::open(db::database_path(temp / "Documents"));
        if (!conn.ok()) return std::nullopt;
        auto stmt = conn->prepare(sql);
        if (!stmt.ok()) return std::nullopt;
        std::string out;
        while (true) {
            auto row = stmt->step();
            if (!row.ok()) return std::nullopt;
            if (!*row) return out;
            if (!out.empty()) out += "\n";
            out += stmt->text(0);
        }
    }
    int stored_count() { return std::stoi(query("SELECT COUNT(*) FROM events")); }
    // The id of the selected event, "<none>" when the index names no row.
    std::string selected_id() {
        const int i = events().get_selected_event_index();
        return i >= 0 && i < static_cast<int>(events().get_events().size())
                   ? events().get_events().at(static_cast<std::size_t>(i)).id
                   : std::string("<none>");
    }
    QObject* open_popup(const char* type) {
        auto found = popups(type);
        return found.size() == 1 ? found.front() : nullptr;
    }
    void replace_field(const char* name, const QString& text) {
        click(named(name));
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        type(text);
    }
    // Fills the open add form: worker entry, date and time; the recorder type and event type entries.
    void fill_add_form(int worker_entry, int year_entry, int month_entry, int day_entry, const QString& hour,
                       const QString& minute, int recorder_entry, int type_entry) {
        choose("worker_box", worker_entry);
        choose("year_box", year_entry);
        choose("month_box", month_entry);
        choose("day_box", day_entry);
        replace_field("hour_field", hour);
        replace_field("minute_field", minute);
        choose("recorder_type_box", recorder_entry);
        choose("event_type_box", type_entry);
    }
    QString combo_text(const char* name) {
        QQuickItem* box = named(name);
        return box ? box->property("displayText").toString() : QString("<missing %1>").arg(name);
    }
    // The shown row's cells in one text.
    QString row_text(int index) {
        QStringList cells;
        for (const QString& cell : cells_of_row(index)) cells << cell;
        return cells.join(" | ");
    }
};

// The box within a pixel of the expected one: the layouts place their cells on whole pixels.
testing::AssertionResult within_a_pixel(const QRectF& box, const QRectF& expected) {
    const bool near = std::abs(box.x() - expected.x()) < 1 && std::abs(box.y() - expected.y()) < 1 &&
                      std::abs(box.width() - expected.width()) < 1 && std::abs(box.height() - expected.height()) < 1;
    auto text = [](const QRectF& r) { return QString("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString(); };
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure() << text(box) << " instead of " << text(expected);
}

TEST_F(EventDialogsTest, BothPopupsPlaceTheirFormAlikeInTheMiddleOfTheWindow) {
    start_dialogs();
    ASSERT_TRUE(wait_until([&] { return index_of_id("11") >= 0; }));
    struct Case {
        const char* popup;
        std::function<void()> open;
        std::vector<const char*> fields;  // the rows with one field: x 110, 282 wide in the row
    };
    const std::vector<Case> cases{
        {"AddEventPopup", [&] { click(named("add_button")); },
         {"worker_box", "tag_box", "recorder_type_box", "event_type_box"}},
        {"EditEventPopup", [&] {
             click_event("11");
             click(named("edit_button"));
         },
         {"worker_field", "tag_field", "recorder_type_field"}},
    };
    for (bool with_cancel : {true, false}) {
        app->global<UiTexts>().set_btn_cancel(with_cancel ? "Anuluj" : "");
        for (const Case& c : cases) {
            const std::string where = std::string(c.popup) + (with_cancel ? "" : " without Cancel");
            c.open();
            QObject* popup = open_popup(c.popup);
            ASSERT_TRUE(popup) << where;
            lay_out();
            auto* frame = qvariant_cast<QQuickItem*>(popup->property("contentItem"));
            // x, y and size of an item in the popup.
            auto box = [&](const char* name) {
                QQuickItem* item = named(name);
                if (!item) return QRectF(-1, -1, -1, -1);
                return QRectF(item->mapToItem(frame, QPointF()), item->size());
            };
            EXPECT_EQ(frame->size(), QSizeF(420, 378)) << where;
            EXPECT_EQ(frame->mapToScene(QPointF()), QPointF(430, (900 - 378) / 2.0)) << where << ": centred";
            for (const char* field : c.fields)
                EXPECT_TRUE(within_a_pixel(box(field), QRectF(124, box(field).y(), 282, 30))) << where << " " << field;
            const qreal day_width = (420 - 146) / 3.0;
            const qreal date_y = box("day_box").y();
            EXPECT_TRUE(within_a_pixel(box("day_box"), QRectF(124, date_y, day_width, 30))) << where;
            EXPECT_TRUE(within_a_pixel(box("month_box"), QRectF(124 + day_width + 4, date_y, day_width, 30))) << where;
            EXPECT_TRUE(within_a_pixel(box("year_box"), QRectF(124 + 2 * (day_width + 4), date_y, day_width, 30))) << where;
            const qreal time_y = box("hour_field").y();
            EXPECT_TRUE(within_a_pixel(box("hour_field"), QRectF(124, time_y, 135, 30))) << where;
            EXPECT_TRUE(within_a_pixel(box("minute_field"), QRectF(124 + 147, time_y, 135, 30))) << where;
            EXPECT_EQ(time_y - date_y, 40) << where << ": the rows 30 high, 10 apart";
            const qreal buttons_y = 378 - 14 - 30;
            EXPECT_TRUE(within_a_pixel(box("confirm_button"), QRectF(with_cancel ? 14 : 14 + 100.5, buttons_y, 191, 30))) << where;
            if (with_cancel) {
                EXPECT_TRUE(within_a_pixel(box("cancel_button"), QRectF(14 + 201, buttons_y, 191, 30))) << where;
            } else {
                EXPECT_EQ(named("cancel_button"), nullptr) << where;
            }
            key(Qt::Key_Escape);
            ASSERT_TRUE(wait_until([&] { return open_popup(c.popup) == nullptr; })) << where;
        }
    }
}

TEST_F(EventDialogsTest, AddingStoresAHandMadeEventAndShowsItsRow) {
    start_dialogs();
    click(named("range_all_button"));
    events().set_selected_event_index(-1);
    click(named("add_button"));
    ASSERT_NE(open_popup("AddEventPopup"), nullptr);
    EXPECT_EQ(combo_text("tag_box"), "");

    // Worker names are sorted: 0 Anna Nowak, 1 Ewa Lis, 2 Jan Kowalski.
    fill_add_form(0, 5, 2, 6, "8", "05", 1, 2);
    ASSERT_TRUE(wait_until([&] { return combo_text("tag_box") == "00AA000001"; })) << "the worker's first tag";
    EXPECT_EQ(combo_text("event_type_box"), "Start");
    click(named("confirm_button"));
    EXPECT_EQ(open_popup("AddEventPopup"), nullptr);

    ASSERT_TRUE(wait_until([&] { return index_of_id("13") >= 0; }));
    ASSERT_TRUE(wait_until([&] { return cells_of_row(index_of_id("13")).size() == 6; }));
    const auto cells = cells_of_row(index_of_id("13"));
    EXPECT_EQ(cells[0], "Anna Nowak");
    EXPECT_EQ(cells[1], "00AA000001");
    EXPECT_EQ(cells[2], "PT   07-03-2025   08:05");
    EXPECT_EQ(cells[3], "Pocz./wznowienie pracy");
    EXPECT_EQ(cells[4], "--");
    EXPECT_EQ(cells[5], "Dodane ręcznie");
    EXPECT_EQ(stored("id = 13"), "2025-03-07T08:05:00Z|RFID|Start|APP|1|1|NULL|NULL");
    EXPECT_TRUE(log.contains("[INFO] Worker changed to: Anna Nowak"));
    EXPECT_TRUE(log.contains("DB: Adding event: \"00AA000001\" \"Anna Nowak\" RFID at 2025-03-07T08:05:00Z"));
    EXPECT_TRUE(log.contains("[INFO] Add event triggered"));

    // A K512x event: its one type is "Start/Stop", stored as NA.
    click(named("add_button"));
    fill_add_form(2, 5, 2, 6, "09", "00", 0, 0);
    ASSERT_TRUE(wait_until([&] { return combo_text("tag_box") == "00BB000002"; }));
    EXPECT_EQ(combo_text("event_type_box"), "Start/Stop");
    click(named("minute_field"));
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return stored("id = 14") != ""; }));
    EXPECT_EQ(stored("id = 14"), "2025-03-07T09:00:00Z|RFID|NA|APP|2|2|NULL|NULL");
}

TEST_F(EventDialogsTest, TheStoredTagIsTheChosenWorkersOwnFromWhicheverRowTheFormOpened) {
    start_dialogs();
    events().set_device_type_filter(0);  // both recorder types
    click(named("range_all_button"));
    ASSERT_TRUE(wait_until([&] { return index_of_id("1") >= 0 && index_of_id("2") >= 0; }));
    // Worker entries: 0 Anna Nowak (tags 00AA000001, 00AA000002), 2 Jan Kowalski (00BB000002).
    const struct {
        const char* what;
        std::string row_id;  // the row the form opens from: 1 is Anna's, 2 Jan's
        std::vector<int> choices;  // made in one turn: every answer comes after the last choice
        QString minute;
        QStringList tags;  // the tag box's entries, the first one shown
        std::string stored;  // worker_id|card_id
    } cases[] = {
        {"Jan's row, Jan chosen", "2", {2}, "01", {"00BB000002"}, "2|2"},
        {"Anna's row, Jan chosen again", "1", {2}, "02", {"00BB000002"}, "2|2"},
        {"Jan's row, Anna's answer overtaken by Jan", "2", {0, 2}, "03", {"00BB000002"}, "2|2"},
        {"Anna's row, Jan's answer overtaken by Anna", "1", {2, 0}, "04", {"00AA000001", "00AA000002"}, "1|1"},
    };
    for (const auto& c : cases) {
        const int before = stored_count();
        events().set_selected_event_index(index_of_id(c.row_id));
        click(named("add_button"));
        ASSERT_NE(open_popup("AddEventPopup"), nullptr) << c.what;
        for (int entry : c.choices) QMetaObject::invokeMethod(named("worker_box"), "activated", Q_ARG(int, entry));
        // The answers come in order: once the last choice's tags are there, so are the earlier answers.
        ASSERT_TRUE(wait_until([&] { return events().get_add_event_tag_choices() == c.tags; })) << c.what;
        EXPECT_EQ(combo_text("tag_box"), c.tags.front()) << c.what;
        replace_field("minute_field", c.minute);
        click(named("confirm_button"));
        ASSERT_TRUE(wait_until([&] { return stored_count() == before + 1; })) << c.what;
        EXPECT_EQ(query("SELECT worker_id || '|' || card_id FROM events WHERE id = (SELECT MAX(id) FROM events)"),
                  c.stored)
            << c.what;
    }

    // Opened without a row, the form offers no tag of an earlier worker.
    events().set_selected_event_index(-1);
    click(named("add_button"));
    EXPECT_TRUE(events().get_add_event_tag_choices().isEmpty());
    EXPECT_EQ(combo_text("tag_box"), "");
}

TEST_F(EventDialogsTest, RefusedFormsStoreNothing) {
    start_dialogs();
    const int before = stored_count();
    const struct {
        const char* what;
        int worker_entry;
        QString hour, minute;
        bool hour_error, tag_error;
    } cases[] = {
        {"empty hour", 0, "", "30", true, false},
        {"hour 24", 0, "24", "00", false, false},
        {"minute 60", 0, "12", "60", false, false},
        {"a worker without tags", 1, "12", "00", false, true},
    };
    for (const auto& c : cases) {
        click(named("add_button"));
        QObject* popup = open_popup("AddEventPopup");
        ASSERT_NE(popup, nullptr) << c.what;
        fill_add_form(c.worker_entry, 5, 2, 6, c.hour, c.minute, 1, 2);
        ASSERT_TRUE(caught_up());  // the worker's tags have come back
        click(named("confirm_button"));
        EXPECT_EQ(open_popup("AddEventPopup"), popup) << c.what << ": the popup stays open";
        EXPECT_EQ(popup->property("time_row").value<QObject*>()->property("hour_error").toBool(), c.hour_error)
            << c.what;
        EXPECT_EQ(popup->property("tag_error").toBool(), c.tag_error) << c.what;
        if (c.hour_error) {  // the next attempt clears the flag
            replace_field("hour_field", "7");
            replace_field("minute_field", "99");
            click(named("confirm_button"));
            EXPECT_FALSE(popup->property("time_row").value<QObject*>()->property("hour_error").toBool());
        }
        key(Qt::Key_Escape);
        EXPECT_EQ(open_popup("AddEventPopup"), nullptr) << c.what;
    }

    // A third digit is undone; "123" pasted into an empty field leaves it empty.
    click(named("add_button"));
    replace_field("hour_field", "12");
    type("3");
    EXPECT_EQ(text_of("hour_field"), "12");
    click(named("minute_field"));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, "123", Qt::NoModifier);
    EXPECT_EQ(text_of("minute_field"), "");

    // Without a Cancel text Escape still only closes.
    app->global<UiTexts>().set_btn_cancel("");
    key(Qt::Key_Escape);
    click(named("add_button"));
    EXPECT_EQ(named("cancel_button"), nullptr);
    fill_add_form(0, 5, 2, 6, "8", "05", 1, 2);
    click(named("hour_field"));
    key(Qt::Key_Escape);
    EXPECT_EQ(open_popup("AddEventPopup"), nullptr);
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(stored_count(), before);
    EXPECT_FALSE(log.contains("Add event triggered"));
}

TEST_F(EventDialogsTest, EveryK513xTypeIsOfferedWhateverTheLanguageFileLists) {
    start_dialogs();
    app->global<UiTexts>().set_event_type_options({"Przerwa", "Stop"});
    const struct {
        int type_entry;
        const char* minute;
        const char* stored;
    } cases[] = {{2, "01", "2025-03-07T08:01:00Z|RFID|Start|APP|1|1|NULL|NULL"},
                 {3, "02", "2025-03-07T08:02:00Z|RFID|Remote|APP|1|1|NULL|NULL"}};
    for (const auto& c : cases) {
        click(named("add_button"));
        EXPECT_EQ(item("event_type_box")->property("count").toInt(), 4) << c.type_entry;
        fill_add_form(0, 5, 2, 6, "08", c.minute, 1, c.type_entry);
        ASSERT_TRUE(wait_until([&] { return combo_text("tag_box") == "00AA000001"; }));
        EXPECT_EQ(combo_text("event_type_box"), "") << "no text for entry " << c.type_entry;
        click(named("confirm_button"));
        const std::string at = std::string("occurred_at = '2025-03-07T08:") + c.minute + ":00Z'";
        ASSERT_TRUE(wait_until([&] { return stored(at) != ""; })) << c.type_entry;
        EXPECT_EQ(stored(at), c.stored);
    }
}

// The seed of the dialogs with one more event of Anna's, after the range the page shows.
const std::string kDuplicatesSeed = kDialogsSeed + R"(
INSERT INTO events(id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
  (20, 1, 1, 2, '2025-01-05T08:00:00Z', 'RFID', 'Start', 'USB');
)";

struct EventDuplicatesTest : EventDialogsTest {
    // The open popup refused its event as a stored one: open, time outlined, told, nothing stored.
    void expect_refused(const char* popup_type, const std::string& what, int stored_before) {
        QObject* popup = open_popup(popup_type);
        ASSERT_NE(popup, nullptr) << what << ": the popup stays open";
        auto* time_row = popup->property("time_row").value<QObject*>();
        EXPECT_TRUE(time_row->property("hour_error").toBool()) << what;
        EXPECT_TRUE(time_row->property("minute_error").toBool()) << what;
        QQuickItem* told = named("duplicate_text");
        ASSERT_NE(told, nullptr) << what;
        EXPECT_TRUE(told->isVisible()) << what;
        EXPECT_EQ(told->property("text").toString(), "Takie zdarzenie już istnieje.") << what;
        ASSERT_TRUE(caught_up());
        EXPECT_EQ(stored_count(), stored_before) << what;
    }
};

TEST_F(EventDuplicatesTest, AnAddedEventLikeAStoredOneIsRefusedInThePopup) {
    start(kDuplicatesSeed);
    const struct {
        const char* what;
        int worker_entry, year_entry, month_entry, day_entry;
        QString hour;
        int recorder_entry, type_entry;
        QString tag;
    } cases[] = {
        {"a shown event (1)", 0, 5, 0, 1, "08", 1, 2, "00AA000001"},
        {"a deleted event (4)", 0, 5, 0, 1, "10", 1, 0, "00AA000001"},
        {"a K512x event the recorder filter hides (3)", 2, 4, 11, 30, "09", 0, 0, "00BB000002"},
        {"an event after the range (20)", 0, 5, 0, 4, "08", 1, 2, "00AA000001"},
    };
    for (const auto& c : cases) {
        const int before = stored_count();
        click(named("add_button"));
        fill_add_form(c.worker_entry, c.year_entry, c.month_entry, c.day_entry, c.hour, "00", c.recorder_entry,
                      c.type_entry);
        ASSERT_TRUE(wait_until([&] { return combo_text("tag_box") == c.tag; })) << c.what;
        click(named("confirm_button"));
        expect_refused("AddEventPopup", c.what, before);
        replace_field("minute_field", "01");
        click(named("confirm_button"));
        EXPECT_EQ(open_popup("AddEventPopup"), nullptr) << c.what << ": another minute is saved";
        EXPECT_TRUE(wait_until([&] { return stored_count() == before + 1; })) << c.what;
    }
    EXPECT_FALSE(log.contains("Błąd dodawania zdarzenia"));
}

TEST_F(EventDuplicatesTest, AnEventEditedIntoAStoredOneIsRefusedAndOneSavedUnchangedIsLeftAlone) {
    start(kDuplicatesSeed);
    ASSERT_TRUE(wait_until([&] { return index_of_id("5") >= 0 && index_of_id("1") >= 0; }));
    const struct {
        const char* what;
        std::string id;
        std::function<void()> change;
        std::string saved_where, saved;  // once the minute is changed
        int added;                       // an APP event is replaced, a USB one kept as DELETED
    } cases[] = {
        {"APP 11:00 into the shown 08:00 (1)", "5", [&] { replace_field("hour_field", "08"); },
         "occurred_at = '2025-01-02T08:01:00Z'", "2025-01-02T08:01:00Z|RFID|Start|APP|1|1|NULL|NULL", 0},
        {"USB 08:00 of the 2nd into the 5th, after the range (20)", "1", [&] { choose("day_box", 4); },
         "based_on_event_id = 1", "2025-01-05T08:01:00Z|RFID|Start|APP|1|1|NULL|1", 1},
    };
    for (const auto& c : cases) {
        const int before = stored_count();
        click_event(c.id);
        click(named("edit_button"));
        c.change();
        click(named("confirm_button"));
        expect_refused("EditEventPopup", c.what, before);
        EXPECT_FALSE(log.contains("Edit event triggered")) << c.what;
        replace_field("minute_field", "01");
        click(named("confirm_button"));
        EXPECT_EQ(open_popup("EditEventPopup"), nullptr) << c.what;
        EXPECT_TRUE(wait_until([&] { return stored(c.saved_where) == c.saved; })) << c.what;
        EXPECT_EQ(stored_count(), before + c.added) << c.what;
        const std::string replacement = query("SELECT id FROM events WHERE " + c.saved_where);
        EXPECT_TRUE(wait_until([&] { return events().get_selected_event_index() == index_of_id(replacement); }))
            << c.what << ": the selection moved to the replacement";
        log.clear();
    }

    // Saved as it stands: nothing to store, and nothing refused.
    ASSERT_TRUE(wait_until([&] { return index_of_id("11") >= 0; }));
    const int before = stored_count();
    click_event("11");
    click(named("edit_button"));
    click(named("confirm_button"));
    EXPECT_EQ(open_popup("EditEventPopup"), nullptr);
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(stored("id = 11"), "2025-01-02T16:00:00Z|RFID|Stop|USB|1|1|2|NULL");
    EXPECT_EQ(stored_count(), before);
    for (const auto& entry : log.entries()) EXPECT_FALSE(entry.starts_with("[ERROR]")) << entry;
}

// A recorder's Stop at 15:11:37, and one at 14:20:15 beside a hand-made Stop of its minute.
const std::string kTypedTimeSeed = kDialogsSeed + R"(
INSERT INTO events(id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
  (30, 1, 1, 2, '2025-01-02T15:11:37Z', 'RFID', 'Stop', 'USB'),
  (31, 1, 1, 2, '2025-01-02T14:20:15Z', 'RFID', 'Stop', 'USB'),
  (32, 1, 1, NULL, '2025-01-02T14:20:00Z', 'RFID', 'Stop', 'APP');
)";

// Each key typed on its own, with its key code, as a keyboard does.
void type_keys(QWindow* window, const char* keys) {
    for (const char* k = keys; *k; ++k) QTest::keyClick(window, *k);
}

// Both popups open with the hour taken by what is typed, and the minute too once Tab reaches it;
// an edit saved as it opened stores nothing, whatever seconds the recorder gave the event.
TEST_F(EventDialogsTest, TypedTimesReplaceTheShownOnesAndAnUnchangedEditStoresNothing) {
    start(kTypedTimeSeed);
    ASSERT_TRUE(wait_until([&] { return index_of_id("30") >= 0 && index_of_id("31") >= 0 && index_of_id("5") >= 0; }));

    const struct {
        const char* what;
        std::string id;
    } unchanged[] = {
        {"a recorder's event beside a hand-made one of its minute", "31"},
        {"a recorder's event with its seconds", "30"},
        {"a hand-made event", "5"},
    };
    const int count_before = stored_count();
    std::vector<std::string> stored_before;
    for (const auto& c : unchanged) {
        stored_before.push_back(stored("id = " + c.id));
        click_event(c.id);
        click(named("edit_button"));
        ASSERT_NE(open_popup("EditEventPopup"), nullptr) << c.what;
        key(Qt::Key_Return);
        ASSERT_EQ(open_popup("EditEventPopup"), nullptr) << c.what << ": saved, the popup closes";
        EXPECT_FALSE(named("duplicate_text") && named("duplicate_text")->isVisible()) << c.what;
    }

    // "Dodaj zdarzenie" from the recorder's Stop: its worker, tag and day, the time typed.
    click_event("30");
    click(named("add_button"));
    ASSERT_NE(open_popup("AddEventPopup"), nullptr);
    ASSERT_TRUE(wait_until([&] { return combo_text("tag_box") == "00AA000001"; }));
    EXPECT_EQ(text_of("hour_field"), "15");
    type_keys(app->window(), "16");
    key(Qt::Key_Tab);
    type_keys(app->window(), "45");
    EXPECT_EQ(text_of("hour_field"), "16");
    EXPECT_EQ(text_of("minute_field"), "45");
    key(Qt::Key_Return);
    EXPECT_EQ(open_popup("AddEventPopup"), nullptr);
    ASSERT_TRUE(wait_until([&] { return stored("occurred_at = '2025-01-02T16:45:00Z'") != ""; }));
    EXPECT_EQ(stored("occurred_at = '2025-01-02T16:45:00Z'"), "2025-01-02T16:45:00Z|RFID|Stop|APP|1|1|NULL|NULL");

    // None of the unchanged edits stored anything, nor did what their answers sent.
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(stored_count(), count_before + 1);
    for (std::size_t i = 0; i < std::size(unchanged); ++i)
        EXPECT_EQ(stored("id = " + unchanged[i].id), stored_before[i]) << unchanged[i].what;
    EXPECT_EQ(query("SELECT COUNT(*) FROM events WHERE based_on_event_id IS NOT NULL AND id > 12"), "0");
    const std::string added = query("SELECT id FROM events WHERE occurred_at = '2025-01-02T16:45:00Z'");
    ASSERT_TRUE(wait_until([&] { return index_of_id(added) >= 0; }));
    EXPECT_FALSE(row_text(index_of_id("30")).contains(QChar(0x0336))) << "the recorder's Stop is not struck";

    // "Edytuj zdarzenie" of the recorder's Stop: the time typed replaces it.
    click_event("30");
    click(named("edit_button"));
    ASSERT_NE(open_popup("EditEventPopup"), nullptr);
    type_keys(app->window(), "16");
    key(Qt::Key_Tab);
    type_keys(app->window(), "46");
    key(Qt::Key_Return);
    EXPECT_EQ(open_popup("EditEventPopup"), nullptr);
    ASSERT_TRUE(wait_until([&] { return stored("based_on_event_id = 30") != ""; }));
    EXPECT_EQ(stored("based_on_event_id = 30"), "2025-01-02T16:46:00Z|RFID|Stop|APP|1|1|NULL|30");
    EXPECT_EQ(stored("id = 30"), "2025-01-02T15:11:37Z|RFID|Stop|DELETED|1|1|2|NULL");
    const std::string replacement = query("SELECT id FROM events WHERE based_on_event_id = 30");
    ASSERT_TRUE(wait_until([&] { return index_of_id(replacement) >= 0; }));
    EXPECT_TRUE(row_text(index_of_id(replacement)).contains("16:46")) << row_text(index_of_id(replacement)).toStdString();
}

TEST_F(EventDialogsTest, TheDayIsKeptWithinTheMonth) {
    start_dialogs();
    const struct {
        int year_entry, month_entry, day_entry;
        const char* stored_at;
    } cases[] = {{5, 3, 30, "2025-04-30T08:00:00Z"}, {3, 1, 28, "2023-02-28T08:00:00Z"}};
    for (const auto& c : cases) {
        click(named("add_button"));
        fill_add_form(0, c.year_entry, c.month_entry, c.day_entry, "08", "00", 1, 2);
        ASSERT_TRUE(wait_until([&] { return combo_text("tag_box") == "00AA000001"; }));
        click(named("confirm_button"));
        ASSERT_TRUE(wait_until([&] { return stored(std::string("occurred_at = '") + c.stored_at + "'") != ""; }))
            << c.stored_at;
    }
}

// With forty more workers, the add form's worker list scrolls by the wheel to the last of them.
TEST_F(EventDialogsTest, TheWheelBringsALateWorkerIntoTheWorkerList) {
    std::string seed = kDialogsSeed;
    for (int i = 1; i <= 40; ++i)
        seed += QString("INSERT INTO workers(first_name, last_name, position, department) VALUES ('W%1', 'Lis', '', '');")
                    .arg(i, 2, 10, QChar('0'))
                    .toStdString();
    start(seed, 43);
    click(named("add_button"));
    ASSERT_NE(open_popup("AddEventPopup"), nullptr);
    ASSERT_NO_FATAL_FAILURE(choose_by_wheel(named("worker_box"), "W40 Lis"));
    EXPECT_EQ(combo_text("worker_box"), "W40 Lis");
    EXPECT_NE(open_popup("AddEventPopup"), nullptr);
}

TEST_F(EventDialogsTest, OpeningTheAddFormFillsItFromTheSelectedRowOrTheClock) {
    start_dialogs();
    click(named("range_all_button"));
    ASSERT_TRUE(wait_until([&] { return index_of_id("12") >= 0; }));
    auto& ev = events();
    const struct {
        const char* what;
        std::string id;
        QString worker, tag;
        int year_index, device, type;
    } cases[] = {
        {"deleted row: no strokes", "4", "Anna Nowak", "00AA000001", 5, 1, 0},
        {"Remote", "12", "Jan Kowalski", "00BB000002", -1, 1, 3},
    };
    for (const auto& c : cases) {
        ev.set_selected_event_index(index_of_id(c.id));
        click(named("add_button"));
        EXPECT_EQ(ev.get_add_event_worker(), c.worker) << c.what;
        EXPECT_EQ(ev.get_add_event_tag(), c.tag) << c.what;
        EXPECT_EQ(ev.get_add_event_year_index(), c.year_index) << c.what;
        EXPECT_EQ(ev.get_add_event_device_index(), c.device) << c.what;
        EXPECT_EQ(ev.get_add_event_type_index(), c.type) << c.what;
        EXPECT_EQ(combo_text("worker_box"), c.worker) << c.what;
        key(Qt::Key_Escape);
    }
    choose("device_type_combo", 0);
    ASSERT_TRUE(wait_until([&] { return index_of_id("2") >= 0; }));
    ev.set_selected_event_index(index_of_id("2"));  // K512x, NA, 16:00
    click(named("add_button"));
    EXPECT_EQ(ev.get_add_event_device_index(), 0);
    EXPECT_EQ(ev.get_add_event_type_index(), 0);
    EXPECT_EQ(ev.get_add_event_hour(), "16");
    key(Qt::Key_Escape);
    choose("EventTypeFilterList", 1);
    ASSERT_TRUE(wait_until([&] { return index_of_id("8") >= 0; }));
    ev.set_selected_event_index(index_of_id("8"));  // a date event: no worker, no tag
    click(named("add_button"));
    EXPECT_EQ(ev.get_add_event_tag(), "") << "a \"--\" tag";
    EXPECT_EQ(ev.get_add_event_worker(), "--");
    key(Qt::Key_Escape);

    now = chr::sys_days(chr::year(2025) / 3 / 3) + chr::hours(6) + chr::minutes(5);  // 07:05 in Warsaw
    ev.set_selected_event_index(-1);
    const int tick = ev.get_add_event_open_tick();
    click(named("add_button"));
    EXPECT_EQ(ev.get_add_event_open_tick(), tick + 1);
    EXPECT_EQ(ev.get_add_event_year_index(), 5);
    EXPECT_EQ(ev.get_add_event_month_index(), 2);
    EXPECT_EQ(ev.get_add_event_day(), 3);
    EXPECT_EQ(ev.get_add_event_hour(), "07");
    EXPECT_EQ(ev.get_add_event_minute(), "05");
    EXPECT_EQ(ev.get_add_event_worker(), "");
    EXPECT_EQ(ev.get_add_event_device_index(), 1);
    EXPECT_EQ(ev.get_add_event_type_index(), 0);
    EXPECT_EQ(text_of("hour_field"), "07");
    EXPECT_EQ(combo_text("day_box"), "3");
}

TEST_F(EventDialogsTest, EditingReplacesTheEventAndDeletingTheReplacementRestoresIt) {
    start_dialogs();
    ASSERT_TRUE(wait_until([&] { return index_of_id("11") >= 0; }));
    click_event("11");  // USB Stop 16:00
    click(named("edit_button"));
    ASSERT_NE(open_popup("EditEventPopup"), nullptr);
    EXPECT_EQ(text_of("worker_field"), "Anna Nowak");
    EXPECT_EQ(text_of("recorder_type_field"), "K513x");
    EXPECT_EQ(combo_text("EditEventPart1"), "Stop");
    EXPECT_EQ(text_of("hour_field"), "16");
    replace_field("hour_field", "17");
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return stored("based_on_event_id = 11") != ""; }));
    EXPECT_EQ(stored("based_on_event_id = 11"), "2025-01-02T17:00:00Z|RFID|Stop|APP|1|1|NULL|11");
    EXPECT_EQ(stored("id = 11"), "2025-01-02T16:00:00Z|RFID|Stop|DELETED|1|1|2|NULL");
    EXPECT_TRUE(log.contains("[INFO] Edit event triggered"));

    ASSERT_TRUE(wait_until([&] { return index_of_id("13") >= 0; }));
    click_event("13");
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return index_of_id("13") < 0; }));
    EXPECT_EQ(stored("id = 11"), "2025-01-02T16:00:00Z|RFID|Stop|USB|1|1|2|NULL");

    // A K513x event changed to "Przerwa" stores Break.
    ASSERT_TRUE(wait_until([&] { return index_of_id("1") >= 0; }));
    click_event("1");
    click(named("edit_button"));
    choose("EditEventPart1", 0);
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return stored("based_on_event_id = 1") != ""; }));
    EXPECT_EQ(stored("based_on_event_id = 1"), "2025-01-02T08:00:00Z|RFID|Break|APP|1|1|NULL|1");
}

// Three hundred more of Anna's Starts, one a minute from 06:00:30 on 02-01-2025: more rows than the
// table shows.
const std::string kManyEventsSeed = kDialogsSeed + R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
INSERT INTO events(card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source)
SELECT 1, 1, 2, strftime('%Y-%m-%dT%H:%M:%SZ', '2025-01-02T06:00:30', '+' || i || ' minutes'), 'RFID', 'Start', 'USB'
FROM n;
)";

// The row the program selects is brought into view: the edit's new row, sorted far below the
// edited one, and it stays in view when the rows are replaced under it; a row clicked scrolls nothing.
TEST_F(EventDialogsTest, TheRowTheProgramSelectsIsBroughtIntoViewAndAClickedOneScrollsNothing) {
    start(kManyEventsSeed);
    ASSERT_TRUE(wait_until([&] { return index_of_id("312") >= 0; }));
    QObject* table = page->property("table").value<QObject*>();
    ASSERT_LE(index_of_id("11"), 1);  // the USB Stop at 16:00, on top
    click_event("11");
    click(named("edit_button"));
    ASSERT_NE(open_popup("EditEventPopup"), nullptr);
    replace_field("hour_field", "05");
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return selected_id() == "313"; }));
    ASSERT_GT(index_of_id("313"), 300) << "below the Starts from 06:00";
    EXPECT_TRUE(wait_until([&] { return row_in_view(table, index_of_id("313")); })) << "the edit's new row is out of view";

    const struct {
        const char* what;
        db::DbCommand command;
        std::function<bool()> shown;  // its rows are in
    } replacements[] = {
        {"an event marked deleted", db::cmd::DeleteEvent{13},
         [&] { return events().get_events().at(static_cast<std::size_t>(index_of_id("13"))).source == "DELETED"; }},
        {"an event added below", db::cmd::AddEvent{"Start", 1, "Anna Nowak", "00AA000001", "RFID", "2024-12-31T12:00:00Z"},
         [&] { return index_of_id("314") >= 0; }},
    };
    for (const auto& r : replacements) {
        SCOPED_TRACE(r.what);
        static_cast<void>(db.send(db::DbCommand{r.command}));
        ASSERT_TRUE(wait_until(r.shown));
        ASSERT_TRUE(caught_up());
        ASSERT_EQ(selected_id(), "313");
        EXPECT_TRUE(row_in_view(table, index_of_id("313"))) << "the new rows left the selected one out of view";
    }

    // A row the user clicks is in view already: the list stays where it is.
    auto* list = qvariant_cast<QQuickItem*>(table->property("list"));
    const qreal top = list->property("contentY").toReal();
    int first_shown = index_of_id("313");
    while (row_in_view(table, first_shown - 1)) --first_shown;
    ASSERT_LT(first_shown, index_of_id("313") - 5);
    click_event(events().get_events().at(static_cast<std::size_t>(first_shown)).id);
    ASSERT_EQ(events().get_selected_event_index(), first_shown);
    EXPECT_EQ(list->property("contentY").toReal(), top);
}

// A row clicked, a sort that takes it out of view, and the list scrolled: the rows an add or a change
// from elsewhere bring leave the list where the user left it, the selection on its event; the edit's
// new row, which the program selects, the event "Usuń" marks or "Przywróć" restores, and the
// recorder event a correction's "Usuń" brings back are brought into view, selected.
TEST_F(EventDialogsTest, NewRowsLeaveTheListWhereTheUserLeftItUnlessTheProgramSelectsARow) {
    start(kManyEventsSeed);
    ASSERT_TRUE(wait_until([&] { return index_of_id("312") >= 0; }));
    QObject* table = page->property("table").value<QObject*>();
    auto* list = qvariant_cast<QQuickItem*>(table->property("list"));
    const auto sort_by_time = [&] { click(captioned("TableHeaderCell", "Data i Godzina")); };
    std::size_t rows = 0;
    const auto one_row_more = [&] { return events().get_events().size() == rows + 1; };
    const auto source_is = [&](const char* id, const char* source) {
        return [&, id, source] {
            const int at = index_of_id(id);
            return at >= 0 && events().get_events().at(static_cast<std::size_t>(at)).source == source;
        };
    };
    // Which row the program selects and shows once the rows are in.
    enum class Shown { nothing, new_row, clicked_row, original_row };
    const struct {
        const char* what;
        const char* clicked;  // the id of the row clicked
        std::function<void()> act;
        std::function<bool()> done;  // its rows are in
        Shown shown;
    } cases[] = {
        {"an edit", "11",
         [&] {
             click(named("edit_button"));
             ASSERT_NE(open_popup("EditEventPopup"), nullptr);
             replace_field("hour_field", "23");
             click(named("confirm_button"));
         },
         one_row_more, Shown::new_row},
        {"an add", "312",
         [&] {
             click(named("add_button"));
             ASSERT_NE(open_popup("AddEventPopup"), nullptr);
             replace_field("hour_field", "04");
             click(named("confirm_button"));
         },
         one_row_more, Shown::nothing},
        {"a delete", "311", [&] { click(named("delete_button")); }, source_is("311", "DELETED"), Shown::clicked_row},
        {"a restore", "311", [&] { click(named("delete_button")); }, source_is("311", "USB"), Shown::clicked_row},
        {"a change from elsewhere", "310",
         [&] {
             static_cast<void>(db.send(db::DbCommand{
                 db::cmd::AddEvent{"Start", 1, "Anna Nowak", "00AA000001", "RFID", "2024-12-31T12:00:00Z"}}));
         },
         one_row_more, Shown::nothing},
        // The edit's correction of 11, the latest event: 11 comes back unmarked.
        {"a correction's delete", "313", [&] { click(named("delete_button")); },
         [&] { return index_of_id("313") < 0 && source_is("11", "USB")(); }, Shown::original_row},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list->setProperty("contentY", 0);
        ASSERT_NO_FATAL_FAILURE(click_event(c.clicked));
        sort_by_time();  // oldest first: the row clicked goes to the end
        ASSERT_EQ(selected_id(), c.clicked);
        ASSERT_FALSE(row_in_view(table, events().get_selected_event_index()));
        const qreal left_at = 34.0 * 100;
        list->setProperty("contentY", left_at);
        rows = events().get_events().size();

        ASSERT_NO_FATAL_FAILURE(c.act());
        ASSERT_TRUE(wait_until(c.done));
        ASSERT_TRUE(caught_up());
        lay_out();
        switch (c.shown) {
            case Shown::new_row:
                EXPECT_NE(selected_id(), c.clicked);
                EXPECT_EQ(events().get_events().at(static_cast<std::size_t>(events().get_selected_event_index())).source,
                          "APP");
                break;
            case Shown::clicked_row:
            case Shown::nothing: EXPECT_EQ(selected_id(), c.clicked); break;
            case Shown::original_row:
                EXPECT_EQ(selected_id(), "11");
                EXPECT_TRUE(named("delete_button")->isEnabled() && named("edit_button")->isEnabled());
                break;
        }
        if (c.shown == Shown::nothing) {
            EXPECT_EQ(list->property("contentY").toReal(), left_at) << "the list left the place the user left it at";
        } else {
            EXPECT_TRUE(row_in_view(table, events().get_selected_event_index())) << "the selected row is out of view";
        }
        sort_by_time();  // back to the newest first
    }
}

TEST_F(EventDialogsTest, ANaEventKeepsItsMarkerAndTheEditStaysOnItsEvent) {
    start_dialogs();
    choose("device_type_combo", 0);
    ASSERT_TRUE(wait_until([&] { return index_of_id("2") >= 0; }));
    click_event("2");  // K512x, NA, 16:00
    click(named("edit_button"));
    replace_field("minute_field", "45");
    key(Qt::Key_Escape);  // only closes
    EXPECT_EQ(open_popup("EditEventPopup"), nullptr);
    click(named("edit_button"));
    EXPECT_EQ(text_of("minute_field"), "00") << "a fresh form";
    EXPECT_EQ(named("EditEventPart1"), nullptr);
    EXPECT_EQ(text_of("EditEventPart2"), "Start/Stop");
    EXPECT_EQ(text_of("recorder_type_field"), "K512x");
    replace_field("minute_field", "30");

    // A download lands a newer event on top while the popup is open.
    static_cast<void>(db.send(db::cmd::AddEvent{"NA", 2, "Jan Kowalski", "00BB000002", "RFID", "2025-01-02T18:00:00Z"}));
    ASSERT_TRUE(wait_until([&] { return index_of_id("13") == 0; }));
    ASSERT_EQ(events().get_events().rows()[static_cast<std::size_t>(events().get_selected_event_index())].id, "2")
        << "the selection stays on its event";
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return stored("based_on_event_id = 2") != ""; }));
    EXPECT_EQ(stored("based_on_event_id = 2"), "2025-01-02T16:30:00Z|RFID|NA|APP|2|2|NULL|2");
    EXPECT_EQ(stored("id = 13"), "2025-01-02T18:00:00Z|RFID|NA|APP|2|2|NULL|NULL") << "the new event is untouched";
    const std::string replacement = query("SELECT id FROM events WHERE based_on_event_id = 2");
    EXPECT_TRUE(wait_until([&] {
        const int i = events().get_selected_event_index();
        return i >= 0 && index_of_id(replacement) == i;
    })) << "the selection is on the edited event's new row";
}

// An edit by keys alone: Tab to "Edytuj", Space, a new hour typed, Return. The focus is then on the
// corrected row, whose table takes the arrows, so one more Space opens nothing.
TEST_F(EventDialogsTest, AfterAnEditByKeysTheFocusIsOnTheCorrectedRow) {
    start_dialogs();
    ASSERT_TRUE(wait_until([&] { return index_of_id("11") >= 0; }));
    click_event("11");  // USB Stop 16:00
    ASSERT_TRUE(tab_to("edit_button"));
    key(Qt::Key_Space);
    ASSERT_TRUE(wait_until([&] { return open_popup("EditEventPopup") != nullptr; }));
    ASSERT_TRUE(wait_until([&] { return focused_control() == "hour_field"; })) << focused_control().toStdString();
    key(Qt::Key_A, Qt::ControlModifier);
    type("17");
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return stored("based_on_event_id = 11") != ""; }));
    ASSERT_TRUE(caught_up());
    const std::string corrected = query("SELECT id FROM events WHERE based_on_event_id = 11");
    ASSERT_TRUE(wait_until([&] { return selected_id() == corrected; }));
    EXPECT_TRUE(wait_until([&] { return focused_control() == "table_keys"; })) << focused_control().toStdString();
    key(Qt::Key_Space);
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(open_popup("EditEventPopup"), nullptr) << "Space on the row opens nothing";
    EXPECT_EQ(selected_id(), corrected);
}

TEST_F(EventDialogsTest, DeleteTogglesARecorderEventAndRemovesAHandMadeOne) {
    start_dialogs();
    ASSERT_TRUE(wait_until([&] { return index_of_id("11") >= 0; }));
    click_event("11");
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return stored("id = 11").find("|DELETED|") != std::string::npos; }));
    ASSERT_TRUE(wait_until([&] { return text_of("delete_button") == "Przywróć"; }));
    EXPECT_TRUE(cells_of_row(index_of_id("11"))[0].contains(QChar(0x0336)));
    EXPECT_TRUE(log.contains("[INFO] Delete event triggered"));

    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return stored("id = 11").find("|USB|") != std::string::npos; }));
    ASSERT_TRUE(wait_until([&] { return text_of("delete_button") == "Usuń"; }));

    ASSERT_TRUE(wait_until([&] { return index_of_id("5") >= 0; }));
    click_event("5");  // hand-made, based on nothing
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return index_of_id("5") < 0; }));
    EXPECT_EQ(stored("id = 5"), "");
}

// A second press on "Usuń" of a correction, by the pointer or by Space, within the desktop's
// double-click interval (made long, so that it lands after the answer on a busy machine too):
// the correction goes, the recorder event it replaced comes back selected and stays as it was.
// A press after the interval deletes that event, as asked.
struct SecondPress {
    const char* what;
    bool by_keys;
    int interval_ms;
    chr::milliseconds second_after;  // from the first press, or once the original is shown if later
    std::string original_left;        // the source event 4 is stored with after both presses

    friend void PrintTo(const SecondPress& press, std::ostream* out) { *out << press.what; }
};

// The log line of a second press dropped on the recorder event 4 that the first brought back.
const char* const kSecondPressDropped =
    "[INFO] Pominięto drugie naciśnięcie „Usuń” na zdarzeniu 4, przywróconym przez pierwsze naciśnięcie";

struct CorrectionDeleteTest : EventDialogsTest, ::testing::WithParamInterface<SecondPress> {
    void press() {
        if (GetParam().by_keys)
            key(Qt::Key_Space);
        else
            click(named("delete_button"));
    }
};

TEST_P(CorrectionDeleteTest, ASecondPressWithinTheDoubleClickIntervalKeepsTheEventTheFirstBroughtBack) {
    const SecondPress& c = GetParam();
    const test::DoubleClickInterval interval(c.interval_ms);
    start_dialogs();
    ASSERT_TRUE(wait_until([&] { return index_of_id("10") >= 0; }));
    click_event("10");  // the hand-made Break of 10:30 that replaced the recorder's Break of 10:00 (4)
    if (c.by_keys) {
        ASSERT_TRUE(tab_to("delete_button"));
    }
    const auto first = chr::steady_clock::now();
    press();
    ASSERT_TRUE(wait_until([&] { return selected_id() == "4"; })) << "the original comes back selected";
    EXPECT_EQ(text_of("delete_button"), "Usuń");
    const auto left = chr::duration_cast<chr::milliseconds>(first + c.second_after - chr::steady_clock::now());
    QTest::qWait(static_cast<int>(std::max<chr::milliseconds::rep>(0, left.count())));
    if (c.by_keys) {
        EXPECT_EQ(focused_control(), "delete_button");
    }
    press();
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(stored("id = 10"), "") << "the correction goes";
    EXPECT_EQ(stored("id = 4"), "2025-01-02T10:00:00Z|RFID|Break|" + c.original_left + "|1|1|2|NULL");
    EXPECT_EQ(selected_id(), "4");
    EXPECT_EQ(log.count("[INFO] Delete event triggered"), c.original_left == "USB" ? 1u : 2u);
    EXPECT_EQ(log.contains(kSecondPressDropped), c.original_left == "USB");
}

INSTANTIATE_TEST_SUITE_P(
    Presses, CorrectionDeleteTest,
    ::testing::Values(SecondPress{"a double click", false, 10000, chr::milliseconds(150), "USB"},
                      SecondPress{"Space twice", true, 10000, chr::milliseconds(300), "USB"},
                      SecondPress{"a later click", false, 400, chr::milliseconds(1500), "DELETED"}),
    [](const ::testing::TestParamInfo<SecondPress>& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A window busy between the two presses of "Usuń" on a correction, as with a large list, handles
// the second later than the double-click interval after the first: the desktop's times of the two
// tell whether they were a double press, by Space or by the pointer.
struct LateSecondPress {
    const char* what;
    test::PressBy by;
    ulong given_apart_ms;     // between the desktop's times of the two
    std::string original_left;  // the source event 4 is stored with after both presses

    friend void PrintTo(const LateSecondPress& press, std::ostream* out) { *out << press.what; }
};

struct LateSecondPressTest : EventDialogsTest, ::testing::WithParamInterface<LateSecondPress> {};

TEST_P(LateSecondPressTest, ASecondPressHandledLateIsADoublePressByTheDesktopsTimes) {
    const LateSecondPress& c = GetParam();
    const test::DoubleClickInterval interval(400);
    start_dialogs();
    ASSERT_TRUE(wait_until([&] { return index_of_id("10") >= 0; }));
    click_event("10");  // the hand-made Break that replaced the recorder's Break (4)
    if (c.by == test::PressBy::space) {
        ASSERT_TRUE(tab_to("delete_button"));
    }
    const ulong first = 100000;
    test::post_stamped_press(window, c.by, named("delete_button"), first);
    ASSERT_TRUE(wait_until([&] { return selected_id() == "4"; })) << "the original comes back selected";
    test::post_busy_step(chr::milliseconds(600));
    test::post_stamped_press(window, c.by, named("delete_button"), first + c.given_apart_ms);
    ASSERT_TRUE(test::queued_work_done());
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(stored("id = 10"), "") << "the correction goes";
    EXPECT_EQ(stored("id = 4"), "2025-01-02T10:00:00Z|RFID|Break|" + c.original_left + "|1|1|2|NULL");
    EXPECT_EQ(log.contains(kSecondPressDropped), c.original_left == "USB");
}

INSTANTIATE_TEST_SUITE_P(
    Presses, LateSecondPressTest,
    ::testing::Values(LateSecondPress{"Space given 0.3 s apart", test::PressBy::space, 300, "USB"},
                      LateSecondPress{"a click given 0.3 s apart", test::PressBy::pointer, 300, "USB"},
                      LateSecondPress{"Space given 0.6 s apart", test::PressBy::space, 600, "DELETED"},
                      LateSecondPress{"a click given 0.6 s apart", test::PressBy::pointer, 600, "DELETED"}),
    [](const ::testing::TestParamInfo<LateSecondPress>& info) {
        std::string name = info.param.what;
        std::replace_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == '.'; }, '_');
        return name;
    });

}  // namespace
}  // namespace quorv
