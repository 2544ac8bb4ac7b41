// Drives the real workers page and worker popups under offscreen: clicks and keys go to the
// window, the handlers send to a real database worker, and the rows come back through snapshots.
#include "support/db_caught_up.h"
#include "support/queued_work.h"
#include "views_window.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

namespace quorv {
namespace {

using test::wait_until;

// The fixture reads a result from four places: the row model, the drawn items, the log and the
// database file through a connection of its own. A command goes through the database worker and
// its rows come back later, so the tests wait for one of these before they compare. The closing or
// outlining of the add and edit popups is checked straight after the click, as it needs no answer
// from the database.
struct WorkersPageTest : test::ViewsWindow {
    // Set by start() and null until then. A test that loads the window step by step itself must
    // not use it.
    QQuickItem* page = nullptr;
    UiWorkers& workers() { return app->global<UiWorkers>(); }

    // Starts the database worker on the database made by `seed_sql` and loads the page.
    void start(const std::string& seed_sql = {}) {
        test::ViewsWindow::start(seed_sql);
        // A fatal assertion in a called function only returns from that function, so the base
        // start() can fail and still come back here. Without this check the search for the page
        // would go on with a window that was not set up.
        if (HasFatalFailure()) return;
        // The class name of a type made from QML carries a generated suffix, hence the comparison
        // by prefix.
        auto pages = all([](QObject* o) { return QString(o->metaObject()->className()).startsWith("WorkersPage"); });
        ASSERT_EQ(pages.size(), 1u);
        page = qobject_cast<QQuickItem*>(pages.front());
    }

    // The text field of one row of the open worker popup.
    QQuickItem* field(const char* row) {
        // The object name belongs to the whole form row, and its "edit" property leads to the
        // input inside it. With no popup open the row is not found and the result is null, so the
        // tests that go on typing make sure first that the popup is open.
        QQuickItem* r = named(row);
        return r ? qvariant_cast<QQuickItem*>(r->property("edit")) : nullptr;
    }
    // Selects what the field holds and erases it before typing, since typed text would otherwise
    // be inserted into the old text. It works on an empty field too, so the same call serves the
    // add popup and the prefilled edit popup.
    void replace_text(const char* row, const QString& text) {
        click(field(row));
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        type(text);
    }
    // Gives the stored rows in id order, whatever the sort and filter of the table. NULL is
    // spelled out because joining with || would turn the whole row into NULL, and because the
    // tests tell it from an empty text: "Jan|Kowalski|Magazynier|NULL" had no department stored,
    // "Jan|Kowalski|Kierowca|" has an empty one.
    std::vector<std::string> stored_workers() {
        auto conn = db::Database::open(db_file());
        EXPECT_TRUE(conn.ok());
        std::vector<std::string> out;
        auto stmt = conn->prepare("SELECT first_name || '|' || last_name || '|' || IFNULL(position, 'NULL') || '|' || "
                                  "IFNULL(department, 'NULL') FROM workers ORDER BY id");
        EXPECT_TRUE(stmt.ok());
        while (true) {
            auto row = stmt->step();
            // A good step still says by its value whether there is a row to read; text(0) may be
            // read only when there is.
            if (!row.ok() || !*row) break;
            out.push_back(stmt->text(0));
        }
        return out;
    }
    // Reads the model behind the table, so the names come in the order of the current sort and
    // without the rows filtered out. The cells are drawn separately, which is why a test waits for
    // captioned() as well before it clicks a name.
    std::vector<std::string> shown_names() {
        std::vector<std::string> out;
        for (const auto& row : workers().get_visible_workers().rows()) out.push_back(row.full_name);
        return out;
    }
    // A query's first column, as text, over the whole file.
    std::vector<std::string> query(const std::string& sql) {
        auto conn = db::Database::open(db_file());
        EXPECT_TRUE(conn.ok());
        std::vector<std::string> out;
        auto stmt = conn->prepare(sql);
        EXPECT_TRUE(stmt.ok());
        while (stmt.ok()) {
            auto row = stmt->step();
            if (!row.ok() || !*row) break;
            out.push_back(stmt->text(0));
        }
        return out;
    }
    // Whether the table's row at `index` is drawn as the selected one.
    bool row_highlighted(int index) {
        // A hidden row is passed over even if its index matches, and an index without a visible
        // row counts as not highlighted. Callers therefore poll this with wait_until while the
        // list builds its rows.
        for (QObject* o : all([](QObject* c) { return QString(c->metaObject()->className()).startsWith("WorkersTableRow"); }))
            if (o->property("index").toInt() == index && qobject_cast<QQuickItem*>(o)->isVisible())
                return o->property("is_current").toBool();
        return false;
    }
    // False as soon as one of the two is disabled, so its negation does not prove that both are.
    bool buttons_enabled() { return item("edit_button")->isEnabled() && item("delete_button")->isEnabled(); }
    // Fills the add popup and confirms, leaving the department empty. It does not wait for the
    // worker to be stored, nor does it check that the popup closed: the duplicate test uses it to
    // get a refusal and goes on in the same popup. Callers that need the new row wait for
    // shown_names().
    void add_worker(const QString& first, const QString& last, const QString& position) {
        click(named("add_button"));
        ASSERT_NE(named("first_name_row"), nullptr);
        click(field("first_name_row"));
        type(first);
        click(field("last_name_row"));
        type(last);
        click(field("position_row"));
        type(position);
        click(named("confirm_button"));
    }
};

// 50,000 events take the worker a while to read: the workers and tags come first.
TEST_F(WorkersPageTest, AtStartTheWorkersAndTagsAreShownBeforeTheEventsArrive) {
    // The events lie 300 seconds apart, from 00:05 on the first day to 15,000,000 seconds (about
    // 174 days) after its midnight, so no two share a time. The second tag belongs to nobody,
    // which lets the check of the tags cover both an assigned and a free one.
    ASSERT_NO_FATAL_FAILURE(write_sql(
        "INSERT INTO workers (first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', ''), "
        "('Jan', 'Kowalski', '', '');"
        "INSERT INTO cards (token, worker_id) VALUES ('00AA000001', 1), ('00BB000002', NULL);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "INSERT INTO events (card_id, occurred_at, event_type, event_marker, event_source) SELECT 1, "
        "strftime('%Y-%m-%dT%H:%M:%SZ', '2015-01-01', '+' || (i * 300) || ' seconds'), 'RFID', 'Start', 'APP' FROM n"));
    // The steps are taken one by one here instead of through start(), because the listener below
    // has to be connected after the window is loaded and before the database worker runs.
    // Connected later, it could miss the first filling of the table.
    ASSERT_NO_FATAL_FAILURE(load_window());
    const UiSettings& settings = app->global<UiSettings>();
    // Stands for "nothing shown yet"; a count of events cannot be negative.
    int events_when_shown = -1;
    std::vector<UiTagRow> tags_when_shown;
    QObject::connect(&workers().get_visible_workers(), &RowModelBase::count_changed, [&] {
        // Once the closure that showed them is done.
        QTimer::singleShot(0, [&] {
            // Only the first filling counts. A later one, arriving with the events, would
            // overwrite the early values and hide what the test is after.
            if (events_when_shown >= 0) return;
            events_when_shown = settings.get_db_events_count();
            tags_when_shown = tags().get_all_tags().rows();
        });
    });
    start_db_worker(temp / "Documents");
    window = app->window();
    ASSERT_NO_FATAL_FAILURE(show_window());
    // The full count marks the end of loading. The wait keeps the event loop running, without
    // which neither the updates nor the zero timer above would be handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings.get_db_events_count() == 50000; }, 60000));
    EXPECT_EQ(events_when_shown, 0) << "the workers were shown with the events";
    EXPECT_EQ(tags_when_shown, tags().get_all_tags().rows()) << "tags shown early as they stay";
    // The earlier comparison would also hold for two equally wrong lists, so the tags are checked
    // against the seed too.
    EXPECT_EQ(tags_when_shown, (std::vector<UiTagRow>{{"00AA000001", "Anna Nowak", true, 1}, {"00BB000002", "", false}}));
    EXPECT_EQ(workers().get_visible_workers().size(), 2u);
}

TEST_F(WorkersPageTest, AddingThroughTheFormStoresTheWorkerAndShowsItInTheTable) {
    start();
    click(named("add_button"));
    click(named("confirm_button"));  // both names empty: outlined, nothing sent
    ASSERT_NE(named("first_name_row"), nullptr) << "the popup stays open";
    EXPECT_TRUE(item("first_name_row")->property("error").toBool());
    EXPECT_TRUE(item("last_name_row")->property("error").toBool());
    QQuickItem* confirm = named("confirm_button");
    // The sizes are fixed by the design of the form. The popup's corner lies at x = (1280 - 420) /
    // 2 = 430 and y = (900 - 314) / 2 = 293, so the confirm button is expected at 444, 563, with
    // half a pixel allowed for rounding.
    EXPECT_EQ(confirm->size(), QSizeF(191, 30));
    EXPECT_EQ(item("cancel_button")->size(), QSizeF(191, 30));
    EXPECT_EQ(item("first_name_row")->height(), 34);
    // 420 x 314, centred in the 1280 x 900 window
    const QPointF button_in_window = confirm->mapToScene(QPointF(0, 0));
    EXPECT_NEAR(button_in_window.x(), (1280 - 420) / 2 + 14, 0.5);
    EXPECT_NEAR(button_in_window.y(), (900 - 314) / 2 + 270, 0.5);

    click(field("first_name_row"));
    type("Łukasz'_");  // the name filter drops ' and _
    click(field("last_name_row"));
    type("Żak");
    click(field("position_row"));
    // The slash is a character the name filter would drop ("a/b" becomes "ab"). It has to arrive
    // in the database, which shows that the position is not filtered like the names.
    type("Kierowca/B");
    click(named("confirm_button"));

    // The popup closes with the click, before the database has answered; the row in the table
    // needs the wait that follows.
    EXPECT_EQ(named("first_name_row"), nullptr) << "the popup closed";
    ASSERT_TRUE(wait_until([&] { return shown_names() == std::vector<std::string>{"Łukasz Żak"}; }));
    // The department left empty is stored as an empty text, not as NULL.
    EXPECT_EQ(stored_workers(), (std::vector<std::string>{"Łukasz|Żak|Kierowca/B|"}));
    EXPECT_TRUE(log.contains("[INFO] Adding worker: Łukasz Żak with Position: Kierowca/B and Department: "));
    EXPECT_TRUE(wait_until([&] { return captioned("TableRowCell", "Łukasz Żak") != nullptr; }));
}

TEST_F(WorkersPageTest, EscapeClosesThePopupWithoutAddingAndReturnConfirms) {
    start();
    click(named("add_button"));
    click(field("first_name_row"));
    type("Anna");
    key(Qt::Key_Escape);  // typed into a field: the field passes Escape on to the form
    EXPECT_EQ(named("first_name_row"), nullptr);

    click(named("add_button"));
    // The name typed before Escape must not come back when the popup is opened again.
    EXPECT_EQ(field("first_name_row")->property("text").toString(), "") << "a fresh, empty form";
    click(field("first_name_row"));
    type("Anna");
    click(field("last_name_row"));
    type("Nowak");
    // Sent while the last name field has the focus, so the key has to reach the form from inside a
    // field.
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return shown_names() == std::vector<std::string>{"Anna Nowak"}; }));
    EXPECT_EQ(stored_workers(), (std::vector<std::string>{"Anna|Nowak||"}));
}

TEST_F(WorkersPageTest, AWorkerWhoseFourTextsExistIsOutlinedAndThePopupStaysOpen) {
    // The department is NULL on purpose. The form's empty department has to count as equal to it,
    // and a unique constraint in SQLite would not catch this pair, because NULLs are distinct
    // there. The refusal must come from the comparison with the listed texts.
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', 'Magazynier', NULL);");
    ASSERT_TRUE(wait_until([&] { return shown_names() == std::vector<std::string>{"Jan Kowalski"}; }));

    add_worker("Jan", "Kowalski", "Magazynier");
    ASSERT_NE(named("first_name_row"), nullptr) << "the popup stays open";
    EXPECT_TRUE(item("first_name_row")->property("error").toBool());
    EXPECT_TRUE(item("last_name_row")->property("error").toBool());
    EXPECT_TRUE(log.contains("[WARN] Pracownik już istnieje: Jan Kowalski with Position: Magazynier and Department: "));
    // The handler logs this line when it adds a worker, so its absence shows that the refused form
    // sent no command.
    EXPECT_FALSE(log.contains("Adding worker"));

    // Another position is another worker: added, and the popup closes.
    replace_text("position_row", "Kierowca");
    click(named("confirm_button"));
    EXPECT_EQ(named("first_name_row"), nullptr);
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 2; }));
    // The two rows differ in position, and also show the two kinds of empty department: the seeded
    // NULL is left alone, the one from the form is an empty text.
    EXPECT_EQ(stored_workers(), (std::vector<std::string>{"Jan|Kowalski|Magazynier|NULL", "Jan|Kowalski|Kierowca|"}));
}

TEST_F(WorkersPageTest, AResultWaitsForTheOpenWorkerPopupAndIsShownOnceItCloses) {
    start();
    click(named("add_button"));
    click(field("first_name_row"));
    type("An");
    // Two results arrive while the user is in the middle of a name. Both have to be held back, and
    // then come one at a time.
    app->invoke_show_export_failed("/dane/pracownicy.csv", "Brak miejsca na dysku");
    app->invoke_show_report_logo_missing("/dane/logo.png");
    // Runs what the two calls may have queued. Without it the next check could pass just because a
    // popup had not had its turn to open yet.
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_popups("ExportFailedPopup"), 0u) << "the form is not covered while the user types";
    // Typed without another click: "An" and "na" make "Anna" only if the field kept the focus and
    // its cursor through both results.
    type("na");
    ASSERT_NE(field("first_name_row"), nullptr);
    EXPECT_EQ(field("first_name_row")->property("text").toString(), "Anna");

    key(Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return open_popups("ExportFailedPopup") == 1; }));
    EXPECT_EQ(open_popups("ReportLogoMissingPopup"), 0u) << "the second result waits for the first";
}

// Another opening of the add popup (a tag popup's "— dodaj nowego —") replaces an empty one with a
// fresh one, but never one the user has typed into.
TEST_F(WorkersPageTest, TheAddTickOpensTheAddPopupOverAnotherViewAndKeepsOneTypedInto) {
    start();
    click(named("nav_events"));
    // Makes sure that the popup is asked for from another view, or the test would not show that it
    // opens away from the workers page.
    ASSERT_FALSE(page->isVisible());
    // A request is a step of a counter, so a second one is a change as well, even while the popup
    // of the first is still open.
    const auto raise_tick = [&] { workers().set_add_worker_open_tick(workers().get_add_worker_open_tick() + 1); };
    // Looks at "opened" and not just at the type, so a popup that is closed but still exists is
    // not counted.
    const auto open_add_popups = [&] {
        std::vector<QObject*> open;
        for (QObject* o : of_type("AddWorkerPopup"))
            if (o->property("opened").toBool()) open.push_back(o);
        return open;
    };
    raise_tick();
    ASSERT_TRUE(wait_until([&] { return open_add_popups().size() == 1; }));
    // The cases build on each other: the second one types into the fresh popup that the first one
    // left open. "kept" says whether the same popup object must still be there after the tick.
    const struct {
        const char* what;
        const char* typed;
        bool kept;
        const char* typed_after;
        const char* first_name;
    } cases[] = {
        {"an empty form: a fresh one in its place", "", false, "", ""},
        {"a form typed into: it stays, and takes the keys", "Ol", true, "a", "Ola"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The guarded pointer turns null when the popup is destroyed. A plain pointer could
        // compare equal to a new popup that happens to get the same address.
        QPointer<QObject> before = open_add_popups().front();
        click(field("first_name_row"));
        type(c.typed);
        raise_tick();
        // In the kept case nothing changes that could be waited for, so the queued work is run to
        // its end before the popups are compared.
        ASSERT_TRUE(test::queued_work_done());
        ASSERT_EQ(open_add_popups().size(), 1u) << "one add popup at a time";
        EXPECT_EQ(open_add_popups().front() == before, c.kept);
        // There is no click before this, so the "a" ends up behind "Ol" only if the kept form
        // still has the keyboard.
        type(c.typed_after);
        EXPECT_EQ(field("first_name_row")->property("text").toString(), c.first_name);
    }
    key(Qt::Key_Escape);  // from the form, which has the focus
    EXPECT_EQ(named("first_name_row"), nullptr);
}

TEST_F(WorkersPageTest, WithoutACancelTextEscapeStillOnlyClosesThePopup) {
    start();
    // With an empty caption the popup has no cancel button at all, so Escape cannot work by
    // pressing it.
    app->global<UiTexts>().set_btn_cancel("");
    click(named("add_button"));
    EXPECT_EQ(named("cancel_button"), nullptr);
    // Both names are filled in with good values. Had Escape confirmed the form, it would have
    // passed the checks and been sent, and the log would show it.
    click(field("first_name_row"));
    type("Anna");
    click(field("last_name_row"));
    type("Nowak");
    // The click goes to the row and not to its input, so Escape reaches the form directly instead
    // of by way of a field.
    click(named("first_name_row"));  // the focus goes back to the form
    key(Qt::Key_Escape);
    EXPECT_EQ(named("first_name_row"), nullptr);
    // Gives a command sent by mistake the time to be carried out before the test looks for its
    // traces.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_FALSE(log.contains("Adding worker")) << "Escape never confirms";
}

TEST_F(WorkersPageTest, EditingTheSelectedWorkerChangesItInTheDatabase) {
    start();
    add_worker("Jan", "Kowalski", "Magazynier");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 1; }));
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Jan Kowalski") != nullptr; }));
    click(captioned("TableRowCell", "Jan Kowalski"));
    EXPECT_EQ(workers().get_selected_worker_index(), 0);

    click(named("edit_button"));
    EXPECT_EQ(field("first_name_row")->property("text").toString(), "Jan");
    EXPECT_EQ(field("position_row")->property("text").toString(), "Magazynier");
    replace_text("last_name_row", "Kowalski-Nowak");
    click(named("confirm_button"));

    ASSERT_TRUE(wait_until([&] { return shown_names() == std::vector<std::string>{"Jan Kowalski-Nowak"}; }));
    // The changed row comes back with a new filling of the table, so the selection is waited for
    // and not read once.
    EXPECT_TRUE(wait_until([&] { return workers().get_selected_worker_index() == 0; })) << "the edited worker stays selected";
    EXPECT_EQ(stored_workers(), (std::vector<std::string>{"Jan|Kowalski-Nowak|Magazynier|"}));
    // The line names the worker before and after the edit, so it also shows that the command
    // carried the old texts of the selected row.
    EXPECT_TRUE(log.contains("[INFO] Editing worker Jan Kowalski -> Jan Kowalski-Nowak with Position: Magazynier"));
}

TEST_F(WorkersPageTest, DeleteRemovesAWorkerWithoutTagsAtOnceAndAskWhenItHasTags) {
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', '', ''), "
          "('Ewa', 'Lis', '', ''); INSERT INTO cards(token, worker_id) VALUES ('00AB12CD34', 2);");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 2; }));

    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Jan Kowalski") != nullptr; }));
    // Jan has neither tags nor events, so his deletion runs through without a confirmation to
    // click.
    click(captioned("TableRowCell", "Jan Kowalski"));
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return shown_names() == std::vector<std::string>{"Ewa Lis"}; }));
    EXPECT_EQ(stored_workers(), (std::vector<std::string>{"Ewa|Lis||"}));
    EXPECT_TRUE(log.contains("[INFO] Deleting worker: Jan Kowalski with Position:  and Department: "));

    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Ewa Lis") != nullptr; }));
    click(captioned("TableRowCell", "Ewa Lis"));
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return named("confirm_button") != nullptr; })) << "a worker with tags is asked about";
    EXPECT_EQ(field("last_name_row")->property("text").toString(), "Lis");
    // A deletion sent too early would have been carried out by the time this returns. Checking the
    // names without it could pass merely because the answer was still on its way.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Ewa Lis"})) << "nothing deleted before the confirmation";
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return shown_names().empty(); }));
    EXPECT_TRUE(stored_workers().empty());
}

TEST_F(WorkersPageTest, DeleteTakesTheWorkerTheUserClickedWhenASnapshotMovedTheRows) {
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Adam', 'Bak', '', ''), "
          "('Zenon', 'Lis', '', ''); INSERT INTO devices(mac, model_number, connection) VALUES ('A1:B2', 513, 3);");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 2; }));
    QQuickItem* name_header = captioned("TableHeaderCell", "Imię i nazwisko");
    click(name_header);
    // The first click sorts ascending, the second one descending, which brings Zenon to row 0
    // although he was stored second.
    click(name_header);  // descending: Zenon first
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Zenon Lis") != nullptr; }));
    click(captioned("TableRowCell", "Zenon Lis"));
    ASSERT_EQ(workers().get_selected_worker_index(), 0);

    // A worker added elsewhere and a network recorder's report: the snapshot after it rebuilds the rows.
    write_sql("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Olga', 'Zak', '', '')");
    // write_sql changes the file behind the application's back, so the table does not know of Olga
    // yet. The recorder's report goes through the database worker and makes it send the rows
    // again. The result of the send is dropped, because the wait for three names shows whether it
    // worked.
    static_cast<void>(db.send(db::cmd::InsertMac{"A1:B2", 513, 3}));
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 3; }));
    click(named("delete_button"));  // Zenon has no tags: at once
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 2; }));
    // Compared by name rather than by number: Adam and Olga must be the ones left, whatever row
    // Zenon stood on after the refill.
    EXPECT_EQ(stored_workers(), (std::vector<std::string>{"Adam|Bak||", "Olga|Zak||"}));
}

TEST_F(WorkersPageTest, TheDeleteConfirmationCountsTheHandEnteredEventsThatGoWithTheWorker) {
    // Anna's tag has two events entered by hand ('APP', with her worker id) and one from a
    // recorder ('USB', without one); Jan's has a recorder event only. Of the four events, two go
    // with Anna and two stay, and Jan's deletion leaves these two as they are.
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', ''), "
          "('Jan', 'Kowalski', '', '');"
          "INSERT INTO cards(token, worker_id) VALUES ('00000000A1', 1), ('00000000B1', 2);"
          "INSERT INTO events(card_id, worker_id, occurred_at, event_type, event_marker, event_source) VALUES "
          "(1, 1, '2025-01-02T08:00:00Z', 'RFID', 'Start', 'APP'), (1, 1, '2025-01-02T16:00:00Z', 'RFID', 'Stop', 'APP'), "
          "(1, NULL, '2025-01-03T08:00:00Z', 'RFID', 'Start', 'USB'), (2, NULL, '2025-01-03T08:05:00Z', 'RFID', 'Start', 'USB');");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 2; }));
    const struct {
        const char* worker;
        QString warning;
        int events_left;  // the worker's hand-entered events go, the recorder events stay
    } cases[] = {
        {"Anna Nowak",
         "Zostanie usunięty pracownik oraz wszystkie jego przypisania znaczników RFID oraz 2 zdarzenia dodane ręcznie.",
         2},
        {"Jan Kowalski", "Zostanie usunięty pracownik oraz wszystkie jego przypisania znaczników RFID.", 2},
    };
    auto stored_events = [&] {
        auto conn = db::Database::open(db_file());
        auto stmt = conn->prepare("SELECT COUNT(*) FROM events");
        // A failed step gives -1, which no expected count equals.
        return stmt->step().ok() ? static_cast<int>(stmt->int64(0)) : -1;
    };
    auto shown = [&](const std::string& name) {
        const auto names = shown_names();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const auto& c : cases) {
        // Cancel comes first for the same worker: it must leave the row in the table, or the
        // second round would find nothing to click.
        for (const char* answer : {"cancel_button", "confirm_button"}) {
            ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", c.worker) != nullptr; })) << c.worker;
            click(captioned("TableRowCell", c.worker));
            click(named("delete_button"));
            ASSERT_TRUE(wait_until([&] { return named("warning_text") != nullptr; })) << c.worker;
            // The number of events is asked from the database, so the text is waited for. When
            // there are none, the part about events is missing altogether instead of saying 0.
            EXPECT_TRUE(wait_until([&] { return text_of("warning_text") == c.warning; }))
                << c.worker << ": " << text_of("warning_text").toStdString();
            click(named(answer));
            EXPECT_EQ(named("warning_text"), nullptr) << c.worker;
        }
        ASSERT_TRUE(wait_until([&] { return !shown(c.worker); })) << c.worker;
        EXPECT_EQ(stored_events(), c.events_left) << c.worker;
    }
}

// Right after the confirmation opens, its keys act without a click: Return and Delete delete the
// worker and close it, Escape only closes it.
TEST_F(WorkersPageTest, TheDeleteConfirmationAnswersReturnDeleteAndEscapeRightAfterOpening) {
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna', 'Nowak', 'P', 'D'), "
          "('Jan', 'Kowalski', '', '');"
          "INSERT INTO cards(token, worker_id) VALUES ('00000000A1', 1), ('00000000B1', 2);");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 2; }));
    const struct {
        const char* key_name;
        Qt::Key key;
        const char* worker;
        std::vector<std::string> stored;  // the stored workers afterwards
    } cases[] = {
        {"Escape", Qt::Key_Escape, "Anna Nowak", {"Anna|Nowak|P|D", "Jan|Kowalski||"}},
        {"Delete", Qt::Key_Delete, "Anna Nowak", {"Jan|Kowalski||"}},
        {"Return", Qt::Key_Return, "Jan Kowalski", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key_name);
        ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", c.worker) != nullptr; }));
        click(captioned("TableRowCell", c.worker));
        click(named("delete_button"));
        ASSERT_TRUE(wait_until([&] { return popup_titled("Usuwanie pracownika") != nullptr; }));
        // The first word of the case's name, "Anna" or "Jan", shows that the confirmation is about
        // the row just clicked.
        EXPECT_EQ(field("first_name_row")->property("text").toString(), QString(c.worker).section(' ', 0, 0));
        // No field or button of the popup is clicked before, so the key works only if the popup
        // took the focus by itself when it opened.
        key(c.key);
        EXPECT_EQ(popup_titled("Usuwanie pracownika"), nullptr);
        // Matters most for Escape, where the expected rows equal those before the key: a deletion
        // sent by mistake has to be finished before they are compared.
        ASSERT_TRUE(test::db_caught_up(*app, db));
        EXPECT_TRUE(wait_until([&] { return stored_workers() == c.stored; }));
        EXPECT_TRUE(wait_until([&] { return shown_names().size() == c.stored.size(); }));
    }
}

// Both popups save names as typed, blanks included, and refuse a name of blanks only like an empty
// one: outlined, nothing sent, the popup stays open.
TEST_F(WorkersPageTest, NamesAreStoredAsTypedAndBlankNamesAreRefusedInTheAddAndEditPopups) {
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', 'P', 'D');");
    struct Case {
        const char* button;
        const char* first;
        const char* last;
        bool first_outlined;
        bool last_outlined;
        // Empty marks a case that must be refused, not an empty table.
        std::vector<std::string> stored;  // after a saving case
    };
    // A blank name outlines its own row only, unlike a duplicate, which outlines both. The cases
    // share one database: the third adds the second row, and the fourth is refused, so the fifth
    // still finds "Jan Kowalski" to click.
    const Case cases[] = {
        {"add_button", "   ", "Kos", true, false, {}},
        {"add_button", "Ewa", "  ", false, true, {}},
        {"add_button", "  Anna Maria ", " Nowak ", false, false, {"Jan|Kowalski|P|D", "  Anna Maria | Nowak ||"}},
        {"edit_button", " ", " ", true, true, {}},
        {"edit_button", " Janek ", "Kowalski  ", false, false, {" Janek |Kowalski  |P|D", "  Anna Maria | Nowak ||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " '" + c.first + "' '" + c.last + "'");
        if (std::string(c.button) == "edit_button") {
            ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Jan Kowalski") != nullptr; }));
            click(captioned("TableRowCell", "Jan Kowalski"));
        }
        // Adds up the log lines of both popups, so one comparison afterwards serves the add and
        // the edit cases.
        const std::size_t sent = log.count("Adding worker: ") + log.count("Editing worker ");
        click(named(c.button));
        replace_text("first_name_row", c.first);
        // In the edit cases position and department are not touched, so P and D have to be stored
        // again as they were.
        replace_text("last_name_row", c.last);
        click(named("confirm_button"));
        if (c.stored.empty()) {
            ASSERT_NE(named("first_name_row"), nullptr) << "the popup stays open";
            EXPECT_EQ(item("first_name_row")->property("error").toBool(), c.first_outlined);
            EXPECT_EQ(item("last_name_row")->property("error").toBool(), c.last_outlined);
            EXPECT_EQ(log.count("Adding worker: ") + log.count("Editing worker "), sent) << "nothing sent";
            // Leaves the refused form, so the next case starts from a newly opened popup and not
            // from these texts and outlines.
            key(Qt::Key_Escape);
            ASSERT_EQ(named("first_name_row"), nullptr);
        } else {
            EXPECT_EQ(named("first_name_row"), nullptr) << "the popup closed";
            ASSERT_TRUE(wait_until([&] { return stored_workers() == c.stored; }));
        }
    }
}

// Rows of older files hold NULL for an empty position or department; the table shows them empty.
TEST_F(WorkersPageTest, AWorkerStoredWithoutPositionAndDepartmentIsEditedAndDeleted) {
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', NULL, NULL), "
          "('Ewa', 'Lis', NULL, NULL); INSERT INTO cards(token, worker_id) VALUES ('00AB12CD34', 2);");
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Jan Kowalski") != nullptr; }));
    click(captioned("TableRowCell", "Jan Kowalski"));
    click(named("edit_button"));
    // The stored NULL has to appear in the form as an empty field, not as some word for it.
    EXPECT_EQ(field("position_row")->property("text").toString(), "");
    replace_text("last_name_row", "Nowak");
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Jan Nowak") != nullptr; }));
    EXPECT_EQ(stored_workers(), (std::vector<std::string>{"Jan|Nowak|NULL|NULL", "Ewa|Lis|NULL|NULL"}))
        << "the empty texts stay NULL";

    click(captioned("TableRowCell", "Jan Nowak"));
    click(named("edit_button"));
    // Sets one of the two empty texts. The other one must stay NULL, so the two are written
    // independently: "Jan|Nowak|NULL|Biuro".
    replace_text("department_row", "Biuro");
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return stored_workers().front() == "Jan|Nowak|NULL|Biuro"; }));

    // Without tags at once, with tags after the confirmation; the row is clicked as the table shows it
    // after the edit (the delete acts on the worker clicked).
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Biuro") != nullptr; }));
    click(captioned("TableRowCell", "Jan Nowak"));
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return shown_names() == std::vector<std::string>{"Ewa Lis"}; }));
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Ewa Lis") != nullptr; }));
    click(captioned("TableRowCell", "Ewa Lis"));
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return named("warning_text") != nullptr; }));
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return shown_names().empty(); }));
    EXPECT_TRUE(stored_workers().empty());
    // The commands carry the texts as the table shows them, so an empty text has to match a stored
    // NULL. This line in the log would mean that an edit or a deletion did not find its worker.
    EXPECT_FALSE(log.contains("Worker not found"));
}

// The edit popup refuses the four texts of another listed worker as the add popup does; its own
// texts, unchanged, save.
TEST_F(WorkersPageTest, EditingIntoAnotherWorkersTextsIsOutlinedAndNothingIsSent) {
    // The first worker's NULL department is part of the test: the edit form sends an empty one,
    // and the two have to count as equal for the first case to be refused.
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES "
          "('Jan', 'Kowalski', 'Magazynier', NULL), ('Anna', 'Nowak', 'Kadry', '');");
    const struct {
        const char* first;
        const char* last;
        const char* position;
        bool saved;
    } cases[] = {
        {"Jan", "Kowalski", "Magazynier", false},
        {"Anna", "Nowak", "Kadry", true},  // no change
        {"Jan", "Kowalski", "Kadry", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.last + " " + c.position);
        ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Kadry") != nullptr; }));
        // The edited worker is found by the position, since the names change along the way.
        // "Kadry" stays the position of that row alone through all three cases, because the one
        // edit that would change it is refused.
        click(captioned("TableRowCell", "Kadry"));
        const std::size_t sent = log.count("Editing worker ");
        click(named("edit_button"));
        replace_text("first_name_row", c.first);
        replace_text("last_name_row", c.last);
        replace_text("position_row", c.position);
        click(named("confirm_button"));
        if (c.saved) {
            EXPECT_EQ(named("first_name_row"), nullptr) << "the popup closed";
            // Needed for the case without a change: the stored row already equals the expected
            // one, so only the new log line shows that the edit was sent.
            EXPECT_EQ(log.count("Editing worker "), sent + 1);
            const std::string stored = std::string(c.first) + "|" + c.last + "|" + c.position + "|";
            // Rows come in id order, so the last one is the worker stored second, the one being
            // edited.
            ASSERT_TRUE(wait_until([&] { return stored_workers().back() == stored; }));
        } else {
            ASSERT_NE(named("first_name_row"), nullptr) << "the popup stays open";
            EXPECT_TRUE(item("first_name_row")->property("error").toBool());
            EXPECT_TRUE(item("last_name_row")->property("error").toBool());
            EXPECT_EQ(log.count("Editing worker "), sent) << "nothing sent";
            key(Qt::Key_Escape);
        }
    }
    EXPECT_EQ(stored_workers(), (std::vector<std::string>{"Jan|Kowalski|Magazynier|NULL", "Jan|Kowalski|Kadry|"}));
    // The refusal has to happen in the form. A message about the unique constraint would mean that
    // the duplicate got as far as the database.
    EXPECT_FALSE(log.contains("UNIQUE"));
}

// Two stored workers that differ only by NULL against "" show as two equal rows; the buttons act on
// the one of the row chosen, the other keeps its texts and its hand-entered event.
TEST_F(WorkersPageTest, OneOfTwoRowsThatLookAlikeIsDeletedOrEditedAlone) {
    // The tag belongs to nobody and each worker has one event entered by hand. So neither name nor
    // tag can tell the two apart, and the worker ids of the events show whose event was removed.
    start("INSERT INTO workers(id, first_name, last_name, position, department) VALUES "
          "(1, 'Jan', 'Kowalski', NULL, NULL), (2, 'Jan', 'Kowalski', '', '');"
          "INSERT INTO cards(id, token, worker_id) VALUES (1, '00000000A1', NULL);"
          "INSERT INTO events(card_id, worker_id, occurred_at, event_type, event_marker, event_source) VALUES "
          "(1, 1, '2025-01-02T08:00:00Z', 'RFID', 'Start', 'APP'), (1, 2, '2025-01-02T08:05:00Z', 'RFID', 'Start', 'APP');");
    // The id stands in front, as the texts alone would not say which of the two rows is left.
    const std::string kWorkers = "SELECT id || ':' || IFNULL(position, 'NULL') || '|' || IFNULL(department, 'NULL') "
                                 "FROM workers ORDER BY id";
    const std::string kEvents = "SELECT worker_id FROM events ORDER BY worker_id";
    // Selects the second of the two rows with the keys and returns its worker's id.
    auto choose_second_row = [&]() -> std::int64_t {
        // The test does not rely on which of two equal rows the table puts second, so the id is
        // read from the model after the selection. Both the model and a drawn cell are waited for,
        // because the click that gives the table the keyboard needs the cell.
        EXPECT_TRUE(wait_until([&] { return shown_names() == std::vector<std::string>(2, "Jan Kowalski"); }));
        EXPECT_TRUE(wait_until([&] { return captioned("TableRowCell", "Jan Kowalski") != nullptr; }));
        click(captioned("TableRowCell", "Jan Kowalski"));
        key(Qt::Key_End);
        EXPECT_EQ(workers().get_selected_worker_index(), 1);
        return workers().get_visible_workers().at(1).id;
    };

    const std::int64_t deleted = choose_second_row();
    // The ids are 1 and 2, so the other one is 3 minus the deleted one.
    const std::int64_t kept = 3 - deleted;
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return named("confirm_button") != nullptr; })) << "its hand-entered event is asked about";
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 1; }));
    EXPECT_EQ(query(kWorkers), std::vector<std::string>{kept == 1 ? "1:NULL|NULL" : "2:|"});
    // One event is left and it is the kept worker's: the deletion took the events by worker, not
    // by the tag they share.
    EXPECT_EQ(query(kEvents), std::vector<std::string>{std::to_string(kept)});

    // A look-alike of the one left comes back (NULLs never collide), and the second row is edited.
    write_sql("INSERT INTO workers(id, first_name, last_name, position, department) VALUES (3, 'Jan', 'Kowalski', NULL, NULL)");
    // The row was written straight into the file; this command makes the database worker read it
    // and send the table again.
    static_cast<void>(db.send(db::cmd::InsertMac{"A1:B2", 513, 3}));
    const std::int64_t edited = choose_second_row();
    click(named("edit_button"));
    replace_text("department_row", "Biuro");
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Biuro") != nullptr; }));
    const std::string kept_row = kept == 1 ? "1:NULL|NULL" : "2:|";
    const std::string edited_row = std::to_string(edited) + (edited == 2 ? ":|Biuro" : ":NULL|Biuro");
    std::vector<std::string> expected{kept_row, edited_row};
    if (edited < kept) std::swap(expected[0], expected[1]);
    EXPECT_EQ(query(kWorkers), expected);
    EXPECT_EQ(query(kEvents), std::vector<std::string>{std::to_string(kept)});
}

// Editing one field of a worker stored with blanks around a name keeps the name as stored, so a
// workers-file import still finds the worker.
TEST_F(WorkersPageTest, AnEditOfAnotherFieldKeepsTheNameAsStored) {
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna ', 'Nowak', '', '');");
    // The caption joins the names with a blank, so the stored "Anna " gives two blanks in a row
    // here.
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Anna  Nowak") != nullptr; }));
    click(captioned("TableRowCell", "Anna  Nowak"));
    click(named("edit_button"));
    replace_text("department_row", "Biuro");
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Biuro") != nullptr; }));
    // The blank behind "Anna" is still there. A form that trimmed its fields would have changed
    // the name while the user edited the department.
    EXPECT_EQ(stored_workers(), std::vector<std::string>{"Anna |Nowak||Biuro"});
}

// A worker without tags but with hand-entered events is asked about with their count; deleting it
// brings back the recorder event its correction replaced.
TEST_F(WorkersPageTest, ATaglessWorkerWithHandEnteredEventsIsAskedAboutAndItsCorrectionsUndone) {
    // Event 3 corrects event 2, which is marked DELETED for that reason, and event 4 was entered
    // by hand with no event behind it. Those two carry Anna's id and make the 2 in the warning;
    // the tag itself belongs to nobody.
    start("INSERT INTO workers(id, first_name, last_name, position, department) VALUES (1, 'Anna', 'Nowak', '', '');"
          "INSERT INTO cards(id, token, worker_id) VALUES (1, '00000000A1', NULL);"
          "INSERT INTO events(id, card_id, worker_id, occurred_at, event_type, event_marker, event_source, "
          "based_on_event_id) VALUES "
          "(1, 1, NULL, '2025-01-02T08:00:00Z', 'RFID', 'Start', 'USB', NULL),"
          "(2, 1, NULL, '2025-01-02T16:00:00Z', 'RFID', 'Stop', 'DELETED', NULL),"
          "(3, 1, 1, '2025-01-02T16:30:00Z', 'RFID', 'Stop', 'APP', 2),"
          "(4, 1, 1, '2025-01-03T08:00:00Z', 'RFID', 'Start', 'APP', NULL);");
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "Anna Nowak") != nullptr; }));
    click(captioned("TableRowCell", "Anna Nowak"));
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return named("warning_text") != nullptr; })) << "asked about, though without tags";
    EXPECT_EQ(text_of("warning_text"),
              "Zostanie usunięty pracownik oraz wszystkie jego przypisania znaczników RFID oraz 2 zdarzenia dodane ręcznie.");
    EXPECT_EQ(shown_names(), std::vector<std::string>{"Anna Nowak"}) << "nothing deleted before the confirmation";
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return shown_names().empty(); }));
    // Events 3 and 4 are gone with the worker, and event 2 has changed from DELETED back to USB.
    // Event 1, which nobody corrected, is as before.
    EXPECT_EQ(query("SELECT id || ':' || event_source FROM events ORDER BY id"),
              (std::vector<std::string>{"1:USB", "2:USB"}))
        << "the corrected Stop is back";
}

// A highlighted row enables the buttons also when the table filled again under the selection: after
// a filter that showed nothing, and when an added worker appears under it.
TEST_F(WorkersPageTest, TheButtonsFollowTheHighlightedRowWhenAnEmptiedTableFillsAgain) {
    start("INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', '');");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 1; }));
    click(page->property("filter_field").value<QQuickItem*>());
    type("Ew");
    // Checked without waiting, because filtering works on the rows already in the window and asks
    // nothing of the database.
    ASSERT_TRUE(shown_names().empty());
    // Requires both buttons to be disabled; buttons_enabled() would already be false with one.
    EXPECT_FALSE(item("edit_button")->isEnabled() || item("delete_button")->isEnabled());
    key(Qt::Key_Backspace);
    // After the first Backspace the filter is "E", which "Anna Nowak" does not contain either, so
    // it takes the second one to bring her back.
    key(Qt::Key_Backspace);
    ASSERT_EQ(shown_names(), std::vector<std::string>{"Anna Nowak"});
    EXPECT_TRUE(wait_until([&] { return row_highlighted(0); }));
    EXPECT_TRUE(buttons_enabled()) << "after the filter changed back";

    type("Ewa");
    ASSERT_TRUE(shown_names().empty());
    // The filter "Ewa" stays set while the worker is added. Of the two workers stored afterwards
    // the table shows just the new one, at index 0, where Anna was selected before.
    add_worker("Ewa", "Lis", "");
    ASSERT_TRUE(wait_until([&] { return shown_names() == std::vector<std::string>{"Ewa Lis"}; }));
    EXPECT_TRUE(wait_until([&] { return row_highlighted(0); }));
    EXPECT_TRUE(buttons_enabled()) << "after the added worker appeared";
    click(named("delete_button"));  // no tags, no events: at once, the worker the table shows
    // The row is not clicked before the deletion, so the button has to act on what row 0 shows
    // now. Anna must be the one left.
    ASSERT_TRUE(wait_until([&] { return stored_workers() == std::vector<std::string>{"Anna|Nowak||"}; }));
}

TEST_F(WorkersPageTest, FilterFieldAndHeaderClicksFilterAndSortTheRows) {
    start();
    // Each added worker is waited for before the next one, so that the popup is opened on a
    // settled table and the three are stored in this order.
    add_worker("Zenon", "Lis", "Szef");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 1; }));
    add_worker("adam", "Nowak", "Kierowca");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 2; }));
    add_worker("Łukasz", "Żak", "Kierowca");
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 3; }));

    QQuickItem* name_header = captioned("TableHeaderCell", "Imię i nazwisko");
    click(name_header);
    // The order goes by bytes: Z is 5A, a is 61 and Ł begins with C5. Sorting happens in the
    // window, so the names can be compared right after the click.
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Zenon Lis", "adam Nowak", "Łukasz Żak"}));
    click(name_header);
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Łukasz Żak", "adam Nowak", "Zenon Lis"}));
    click(name_header);  // the third click sorts ascending again
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Zenon Lis", "adam Nowak", "Łukasz Żak"}));
    // The fourth click leaves the names descending, an order that the filter and the sort by
    // position below have to keep.
    click(name_header);

    click(page->property("filter_field").value<QQuickItem*>());
    type("KIER");
    EXPECT_EQ(workers().get_workers_filter(), "KIER");
    // "KIER" finds "Kierowca" in the position, regardless of case. Zenon, a "Szef", drops out, and
    // the other two stay in descending order of name.
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Łukasz Żak", "adam Nowak"}));
    EXPECT_EQ(workers().get_selected_worker_index(), 0);

    click(captioned("TableHeaderCell", "Stanowisko"));  // sorting keeps the filter
    // Both have the same position, so the stable sort leaves them in the order of the name sort
    // before it.
    EXPECT_EQ(shown_names(), (std::vector<std::string>{"Łukasz Żak", "adam Nowak"}));
    // The header click did not take the focus from the filter field, so this continues the text to
    // "KIERxyz", which matches nobody.
    type("xyz");
    EXPECT_TRUE(shown_names().empty());
    EXPECT_FALSE(item("edit_button")->isEnabled());
    EXPECT_FALSE(item("delete_button")->isEnabled());
}

TEST_F(WorkersPageTest, NavigationKeysMoveTheSelectionAndKeepTallRowsWhollyInView) {
    std::string seed;
    for (int i = 0; i < 40; ++i) {
        // Numbers from 100 to 139 have equal length, which keeps the names in order and fills each
        // tag up to ten digits: 5 zeros, the number, t and a 0, as in "0000010020" for the third
        // tag of W100.
        const std::string n = std::to_string(100 + i);
        seed += "INSERT INTO workers(first_name, last_name, position, department) VALUES ('W" + n + "', 'X', '', '');";
        for (int t = 0; t < 3; ++t)  // three tag lines: every row is 60 px high
            seed += "INSERT INTO cards(token, worker_id) VALUES ('00000" + n + std::to_string(t) + "0', " +
                    std::to_string(i + 1) + ");";
    }
    start(seed);
    ASSERT_TRUE(wait_until([&] { return shown_names().size() == 40; }));
    auto* list = qvariant_cast<QQuickItem*>(page->property("table").value<QObject*>()->property("list"));
    ASSERT_NE(list, nullptr);
    // Maps the row's rectangle into the list and asks that both its edges lie inside, with half a
    // pixel of tolerance. A list builds rows only near its view, so an index without a visible row
    // means "not in view" and not an error.
    auto row_in_view = [&](int index) {
        for (QObject* o : all([](QObject* c) { return QString(c->metaObject()->className()).startsWith("WorkersTableRow"); })) {
            auto* row = qobject_cast<QQuickItem*>(o);
            if (row->property("index").toInt() != index || !row->isVisible()) continue;
            const QRectF in_list = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
            return in_list.top() >= -0.5 && in_list.bottom() <= list->height() + 0.5;
        }
        return false;
    };
    ASSERT_TRUE(wait_until([&] { return captioned("TableRowCell", "W100 X") != nullptr; }));
    click(captioned("TableRowCell", "W100 X"));
    EXPECT_EQ(workers().get_selected_worker_index(), 0);

    key(Qt::Key_Up);
    EXPECT_EQ(workers().get_selected_worker_index(), 0) << "clamped at the first row";
    key(Qt::Key_End);
    EXPECT_EQ(workers().get_selected_worker_index(), 39);
    // Scrolling by the usual height of 34 would leave part of this taller row below the edge, so
    // the bottom edge counts here as well as the top one.
    EXPECT_TRUE(wait_until([&] { return row_in_view(39); })) << "the 60 px row ends inside the view";
    key(Qt::Key_Down);
    EXPECT_EQ(workers().get_selected_worker_index(), 39) << "clamped at the last row";
    // A page is counted in rows of 34 px, although the rows here are 60 px high, and is at least
    // one row. A list 680 px high gives 20, so Page Up leads from row 39 to row 19, which then has
    // to be scrolled into view.
    const int page_rows = std::max(1, static_cast<int>(list->height() / 34));
    key(Qt::Key_PageUp);
    EXPECT_EQ(workers().get_selected_worker_index(), 39 - page_rows);
    EXPECT_TRUE(wait_until([&] { return row_in_view(39 - page_rows); }));
    key(Qt::Key_Home);
    EXPECT_EQ(workers().get_selected_worker_index(), 0);
    EXPECT_TRUE(wait_until([&] { return row_in_view(0); }));

    // With nothing selected the index is -1, and Down has to start at the first row.
    workers().set_selected_worker_index(-1);  // the logic clears the selection
    key(Qt::Key_Down);
    EXPECT_EQ(workers().get_selected_worker_index(), 0);
}

}  // namespace
}  // namespace quorv
