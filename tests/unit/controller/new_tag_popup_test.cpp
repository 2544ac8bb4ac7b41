// The new-tag popup on the real window and database worker: opened through invoke_show_new_tag,
// and by a card presented at a simulated recorder behind a pseudo-terminal read by the real CDC
// thread.
#include "../usb/cdc_rig.h"
#include "controller/recorder_list_handlers.h"
#include "support/db_caught_up.h"
#include "support/queued_work.h"
#include "support/told_not_stored.h"
#include "ui_update/window_cdc_results.h"
#include "ui_update/window_poster.h"
#include "views_window.h"

namespace quorv {
namespace {

using test::wait_until;

// The card refers to worker 1, so the worker's row must be inserted first and into an empty table.
// Anna gets id 1 and the card 00000000B2 is hers.
const char* const kSeed =
    "INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', '');"
    "INSERT INTO cards(token, worker_id) VALUES ('00000000B2', 1);";

// The tests reach the popup in two ways. Most call invoke_show_new_tag directly and never start
// the CDC thread, so `cdc` stays empty. The one that calls start_cdc presents cards at a recorder
// plugged into `bench`, and the reading travels through the thread to the window. Either way a
// confirmed tag is stored by the database worker later, so the checks on stored rows and on the
// log wait for it.
struct NewTagPopupTest : test::ViewsWindow {
    test::CdcBench bench;
    usb::CdcWorkerHandle cdc;
    // Only the sending end goes into the handlers' context; the pair keeps the receiving end for
    // as long as the fixture lives.
    std::pair<Sender<wifi::WifiCommand>, Receiver<wifi::WifiCommand>> wifi = make_channel<wifi::WifiCommand>();

    void start_seeded() {
        start(kSeed);
        // The tag rows and the worker choices arrive from the database worker after start() has
        // returned. Both are waited for, since the tests go on to pick from the chooser and
        // compare selected rows.
        ASSERT_TRUE(wait_until([&] { return shown_tags().size() == 1 && !tags().get_worker_choices().empty(); }));
    }
    // The CDC thread, posting to the window as at start-up, scanning the bench's ports.
    void start_cdc() {
        // The sender is put into the context before the context is handed to the registration, so
        // the handlers are registered with it in place.
        context.wifi = wifi.first;
        controller::register_recorder_list_handlers(context);
        usb::CdcWorkerConfig config;
        config.find_ports = bench.finder();
        config.timings = test::fast_timings();
        config.schedule = test::fast_schedule();
        cdc = usb::spawn_cdc_worker(window_cdc_results(ui_poster(*app), db), std::move(config));
    }
    void TearDown() override {
        // Null in the tests that never called start_cdc; there is then nothing to stop.
        if (cdc.thread) {
            // The pointer is copied out first, because emptying the handle on the next line also
            // clears the member needed for the wait.
            QThread* thread = cdc.thread;
            cdc = {};  // the thread stops once its handle is gone
            thread->wait(5000);
        }
        // Comes after the wait, since the thread posts its results to the window and the database
        // that the base fixture set up.
        test::ViewsWindow::TearDown();
    }

    // The title of the open new-tag popup, or "" when none is open.
    QString open_title() {
        // The empty string stands for "closed", so isEmpty() on the result is how the tests check
        // that the popup has gone.
        QObject* shown = open_popup("NewTagPopup");
        return shown ? shown->property("title").toString() : QString();
    }
    QObject* popup() { return open_popup("NewTagPopup"); }
    // Matches a whole row of the form token|first name, so a free tag is asked for with nothing
    // after the bar, as in "00000000C1|". The rows of shown_tags() carry the full name instead,
    // "00000000B2|Anna Nowak", and never match here.
    bool stored(const std::string& tag_and_worker) {
        for (const auto& row : stored_tags())
            if (row == tag_and_worker) return true;
        return false;
    }
    // The refresh timer stands still while a new-tag question is open and runs again once it is
    // confirmed or cancelled; the tests check it on both ways out.
    bool timer_running() { return app->get_refresh_timer_running(); }
};

// One plugged recorder gives three readings in turn, each by changing its last card: a new tag
// that is confirmed with a worker, a new tag that is cancelled, and the seeded tag.
TEST_F(NewTagPopupTest, APresentedCardIsAddedWithItsWorkerACancelledOneIsNotAndAKnownOneIsSelected) {
    start_seeded();
    start_cdc();
    sim::RecorderCore& recorder = bench.plug([](sim::RecorderCore& core) {
        core.set_model_byte(4);  // K513
        core.set_nvs_text(0, "Hala A");
    });
    // The card is presented only after the recorder is listed, because the popup's title is
    // checked against the device it came from.
    ASSERT_TRUE(wait_until([&] { return app->global<UiDevices>().get_connected_devices().rows().size() == 1; }));

    // Five bytes become ten upper-case hex digits with the leading zeros kept: 00 12 AB 34 CD is
    // shown as 0012AB34CD.
    recorder.set_last_card({0x00, 0x12, 0xAB, 0x34, 0xCD});
    ASSERT_TRUE(wait_until([&] { return !open_title().isEmpty(); }));
    const QString device = app->global<UiReadState>().get_new_tag_device();
    EXPECT_TRUE(device.contains("Hala A")) << device.toStdString();
    EXPECT_EQ(open_title(), "Rejestrator " + device);
    EXPECT_EQ(item("tag_field")->property("text").toString(), "0012AB34CD");
    EXPECT_FALSE(timer_running());
    EXPECT_FALSE(chooser()->isEnabled()) << "the chooser waits for the box";

    click(named("assign_box"));
    choose(chooser(), "Anna Nowak");
    click(named("confirm_button"));
    // The popup closes at once on the click, without waiting for the database, so the stored row
    // needs a wait of its own below.
    EXPECT_TRUE(open_title().isEmpty());
    EXPECT_TRUE(timer_running());
    ASSERT_TRUE(wait_until([&] { return stored("0012AB34CD|Anna"); }));
    click(named("nav_tags"));
    ASSERT_TRUE(wait_until([&] { return tag_cell("0012AB34CD") != nullptr; }));
    EXPECT_TRUE(log.contains("[INFO] Adding token: 0012AB34CD assigned to Anna Nowak"));

    recorder.set_last_card({0x00, 0x12, 0xAB, 0x34, 0xCE});
    ASSERT_TRUE(wait_until([&] { return !open_title().isEmpty(); }));
    key(Qt::Key_Escape);
    EXPECT_TRUE(open_title().isEmpty());
    EXPECT_TRUE(timer_running());

    // The bytes spell the seeded 00000000B2. No popup marks the arrival of this reading, so the
    // selection of its row is what the test waits for.
    recorder.set_last_card({0x00, 0x00, 0x00, 0x00, 0xB2});
    ASSERT_TRUE(wait_until([&] {
        // The index is -1 while nothing is selected, so it is checked against both ends of the
        // list before it is used.
        const int i = tags().get_selected_tag_index();
        return i >= 0 && i < static_cast<int>(shown_tags().size()) &&
               shown_tags()[static_cast<std::size_t>(i)] == "00000000B2|Anna Nowak";
    }));
    // The checks below are about things that must not have happened. They mean something only once
    // the database has worked off all it was sent, or a late insert would go unnoticed.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_TRUE(open_title().isEmpty()) << "a known card opens nothing";
    EXPECT_FALSE(stored("0012AB34CE|")) << "the cancelled card is not stored";
    // The seeded tag and 0012AB34CD.
    EXPECT_EQ(stored_tags().size(), 2u);
}

// The tag is given in lower case, 00000000b2, and must still be recognised as the stored
// 00000000B2, the form the warning and the selected row use.
TEST_F(NewTagPopupTest, AnExistingTagAddedAgainIsToldAndItsRowSelected) {
    start_seeded();
    click(named("nav_tags"));
    // Nothing is selected beforehand, so the selection found later can only come from the answer
    // to this add.
    ASSERT_EQ(tags().get_selected_tag_index(), -1);
    app->invoke_show_new_tag("00000000b2", "");
    // The assign box is left unchecked. No worker is asked for, so nothing the user wanted is lost
    // and the popup of changes not stored must stay away.
    click(named("confirm_button"));
    EXPECT_TRUE(open_title().isEmpty());

    ASSERT_TRUE(wait_until([&] { return log.contains("[WARN] Znacznik 00000000B2 już istnieje"); }));
    ASSERT_TRUE(wait_until([&] {
        const int i = tags().get_selected_tag_index();
        return i >= 0 && i < static_cast<int>(shown_tags().size()) &&
               shown_tags()[static_cast<std::size_t>(i)] == "00000000B2|Anna Nowak";
    }));
    const auto& workers = app->global<UiWorkers>();
    // The answer selects the tag's worker in the workers table as well as the tag itself.
    ASSERT_EQ(workers.get_selected_worker_index(), 0);
    EXPECT_EQ(workers.get_visible_workers().at(0).full_name, "Anna Nowak");
    EXPECT_EQ(stored_tags(), std::vector<std::string>{"00000000B2|Anna"});
    EXPECT_FALSE(log.contains("[ERROR]"));
    EXPECT_EQ(open_popup("ChangeNotStoredPopup"), nullptr) << "nothing was asked that is not stored";
}

// "Dodaj" of a stored tag with a worker who does not have it: nothing is stored, its row is
// selected, and the popup of the changes not stored says that the worker was not given it.
TEST_F(NewTagPopupTest, AnExistingTagAddedWithAnotherWorkerIsToldAsNotStored) {
    start(std::string(kSeed) + "INSERT INTO workers(first_name, last_name, position, department) VALUES ('Jan', 'Lis', '', '');");
    // The list holds two entries besides the two workers, hence 4. Waiting for the full count
    // makes sure that Jan Lis can be chosen; a list that is merely not empty would not show that.
    ASSERT_TRUE(wait_until([&] { return shown_tags().size() == 1 && tags().get_worker_choices().size() == 4; }));
    click(named("nav_tags"));
    app->invoke_show_new_tag("00000000B2", "");
    ASSERT_TRUE(wait_until([&] { return popup() != nullptr; }));
    click(named("assign_box"));
    choose(chooser(), "Jan Lis");
    click(named("confirm_button"));

    ASSERT_TRUE(wait_until([&] { return open_popup("ChangeNotStoredPopup") != nullptr; }));
    // Each entry joins the change and its reason with a bar; comparing the whole list also checks
    // that just one change is told.
    EXPECT_EQ(test::told_not_stored(open_popup("ChangeNotStoredPopup")),
              QStringList{"Dodanie znacznika 00000000B2|Ten znacznik jest już w bazie danych, więc nie dodano go "
                          "ponownie ani nie przypisano wybranemu pracownikowi. Sprawdź jego przypisanie na liście "
                          "znaczników RFID."});
    EXPECT_TRUE(log.contains("[WARN] Znacznik 00000000B2 już istnieje"));
    const int i = tags().get_selected_tag_index();
    ASSERT_GE(i, 0);
    // The row still names Anna, so choosing Jan did not move the tag to him.
    EXPECT_EQ(shown_tags().at(static_cast<std::size_t>(i)), "00000000B2|Anna Nowak");
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(stored_tags(), std::vector<std::string>{"00000000B2|Anna"});
}

// A new tag's row, sorted below three hundred free tags, is brought into view when it is stored:
// at once on the tags page, and on its opening when the tag came while another page was shown.
TEST_F(NewTagPopupTest, AStoredTagsRowIsBroughtIntoView) {
    // The recursion counts from 1000 to 1299, which makes 300 free tags from 00000003E8 to
    // 0000000513. The seeded 00000000B2 sorts before them and is row 0, while the FFFFFFFF tags
    // added below sort after them, far from the top.
    start(std::string(kSeed) +
          "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1299) "
          "INSERT INTO cards(token, worker_id) SELECT printf('%010X', i), NULL FROM n;");
    ASSERT_TRUE(wait_until([&] { return shown_tags().size() == 301; }));
    QObject* table = of_type("TagsPage").front()->property("table").value<QObject*>();
    const auto selected_tag = [&] {
        const int i = tags().get_selected_tag_index();
        const auto& rows = tags().get_visible_tags().rows();
        return i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].tag : "<none>";
    };
    const struct {
        const char* what;
        const char* page;  // shown while the tag is stored
        const char* tag;
    } cases[] = {
        {"on the tags page", "nav_tags", "FFFFFFFF01"},
        {"on the workers page", "nav_workers", "FFFFFFFF02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(named("nav_tags"));
        click(tag_cell("00000000B2"));
        // Without this the second pass would start with the table still scrolled to the end, where
        // the first pass left it, and would prove nothing. Selecting the seeded tag also moves the
        // selection off the earlier new tag.
        key(Qt::Key_Home);  // the table at its top
        ASSERT_TRUE(row_in_view(table, 0));
        click(named(c.page));
        app->invoke_show_new_tag(c.tag, "");
        click(named("confirm_button"));
        ASSERT_TRUE(wait_until([&] { return selected_tag() == c.tag; }));
        ASSERT_TRUE(test::db_caught_up(*app, db));
        // On the first pass this page is already showing. On the second, this is the opening that
        // has to bring the selected row into view.
        click(named("nav_tags"));
        EXPECT_TRUE(wait_until([&] { return row_in_view(table, tags().get_selected_tag_index()); }));
    }
}

// Two checks in sequence: the popup refuses a tag of the wrong length and stays open, while the
// handler behind it drops one that has ten characters but is not valid, after the popup has
// closed.
TEST_F(NewTagPopupTest, TheAddActionChecksTheLengthAndTheHandlerTheDigits) {
    start_seeded();
    app->invoke_show_new_tag("12345", "");
    ASSERT_EQ(open_title(), "Wykryto nowy RFID");
    click(named("confirm_button"));
    EXPECT_TRUE(item("tag_row")->property("error").toBool());
    EXPECT_EQ(open_title(), "Wykryto nowy RFID") << "the popup stays";
    EXPECT_FALSE(timer_running());
    key(Qt::Key_Escape);
    EXPECT_TRUE(timer_running());

    // Ten zeros have the right length, so the popup closes and the timer resumes as for a good
    // tag; only the log tells that the token was skipped.
    app->invoke_show_new_tag("0000000000", "");
    key(Qt::Key_Return);  // the box is unchecked: no worker
    EXPECT_TRUE(open_title().isEmpty()) << "ten characters pass the popup";
    EXPECT_TRUE(timer_running());
    EXPECT_TRUE(wait_until([&] { return log.contains("[INFO] Skipping invalid token: 0000000000"); }));
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(stored_tags(), std::vector<std::string>{"00000000B2|Anna"});
}

TEST_F(NewTagPopupTest, ASecondReadingWaitsUntilTheFirstQuestionIsAnswered) {
    start_seeded();
    app->invoke_show_new_tag("00000000F1", "");
    click(named("assign_box"));
    click(named("confirm_button"));
    EXPECT_TRUE(item("worker_row")->property("error").toBool()) << "the box asks for a worker";
    click(named("assign_box"));
    EXPECT_FALSE(item("worker_row")->property("error").toBool()) << "unchecking clears the outline";
    // Checked once more so that the first form differs from a fresh one; the checks below can then
    // tell whether the second reading has reset it.
    click(named("assign_box"));

    app->invoke_show_new_tag("00000000F2", "K513W");
    // Counts by the `opened` property rather than by the number of objects, since a popup object
    // may exist without being open.
    const auto open_count = [&] {
        std::size_t open = 0;
        for (QObject* o : of_type("NewTagPopup")) open += o->property("opened").toBool() ? 1 : 0;
        return open;
    };
    // Lets work already queued run first, so that a second popup opened late would be counted.
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_count(), 1u);
    EXPECT_EQ(item("tag_field")->property("text").toString(), "00000000F1") << "the question answered stays";
    EXPECT_TRUE(item("assign_box")->property("checked").toBool()) << "as the user left it";

    // Cancelling the first question lets the waiting one through, with its own tag, its own
    // recorder in the title and an unchecked box.
    key(Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return text_of("tag_field") == "00000000F2"; }));
    EXPECT_EQ(open_count(), 1u);
    EXPECT_EQ(open_title(), "Rejestrator K513W");
    EXPECT_FALSE(item("assign_box")->property("checked").toBool()) << "a fresh form";
    EXPECT_FALSE(timer_running()) << "a question is shown";

    // 236 + the check box + the message and its gap, in the 1280 x 900 window
    const qreal expected = 236 + item("assign_box")->height() + item("message")->height() + 10;
    // The expected height is summed from the items' actual heights, so it follows the font in use;
    // half a pixel is left for rounding.
    EXPECT_NEAR(popup()->property("height").toReal(), expected, 0.5);
    EXPECT_EQ(popup()->property("width").toReal(), 420);
    key(Qt::Key_Escape);
    EXPECT_TRUE(open_title().isEmpty());
    EXPECT_TRUE(timer_running());
    EXPECT_EQ(stored_tags(), std::vector<std::string>{"00000000B2|Anna"}) << "both cancelled";
}

TEST_F(NewTagPopupTest, AWorkerAddedFromThePopupIsChosenAndTheBoxChecked) {
    start_seeded();
    app->invoke_show_new_tag("00000000F3", "");
    click(named("assign_box"));
    // This entry is not a worker: choosing it opens the form for adding one, and the worker stored
    // there comes back as the choice.
    choose(chooser(), "— dodaj nowego —");
    ASSERT_TRUE(wait_until([&] { return popup_titled("Dodaj pracownika") != nullptr; }));
    auto field = [&](const char* row) { return part_of(row, "edit"); };
    click(field("first_name_row"));
    type("Ewa");
    click(field("last_name_row"));
    type("Lis");
    // The box was checked by the click above, so it is cleared here; otherwise the later check
    // would pass even if the returning worker left it alone.
    item("assign_box")->setProperty("checked", false);  // the returning worker checks it again
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return chooser()->property("displayText").toString() == "Ewa Lis"; }));
    EXPECT_TRUE(item("assign_box")->property("checked").toBool());
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] { return stored("00000000F3|Ewa"); }));
    EXPECT_TRUE(timer_running());
}

// Both endings of a fetch, success and failure, arrive while the new-tag question is open. Each
// must leave the question alone and show its own popup only after the tag has been confirmed.
TEST_F(NewTagPopupTest, AFetchResultWaitsForTheNewTagWhichIsStillAdded) {
    start_seeded();
    app->on_fetch_step([] { return false; });  // the fetch reads one recorder
    const struct {
        const char* what;
        bool fails;
        const char* tag;
        const char* result;
    } cases[] = {
        {"the fetch ends", false, "00000000C1", "FetchEventsPopup"},
        {"the fetch fails", true, "00000000C2", "FetchFailedPopup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        app->invoke_show_fetch_events();
        app->invoke_show_new_tag(c.tag, "");  // a card presented during the fetch
        ASSERT_EQ(open_title(), "Wykryto nowy RFID");
        if (c.fails) {
            app->invoke_show_fetch_failed();
        } else {
            // The counts are set before the end of the fetch is announced; the summary line is
            // later expected to show these two, 7 and 1.
            app->set_fetched_events_count(7);
            app->set_fetched_devices_count(1);
            app->invoke_events_registered();
        }
        // The result has had its chance to open by now, so finding it absent means that it is held
        // back rather than merely late.
        ASSERT_TRUE(test::queued_work_done());
        ASSERT_EQ(open_title(), "Wykryto nowy RFID") << "the result does not close the popup";
        EXPECT_EQ(open_popups(c.result), 0u);

        click(named("confirm_button"));
        ASSERT_TRUE(wait_until([&] { return stored(std::string(c.tag) + "|"); }));
        ASSERT_EQ(open_popups(c.result), 1u) << "the result shows once the tag is added";
        if (!c.fails) {
            EXPECT_EQ(item("summary_line")->property("text").toString(), "Pobrano 7 zdarzeń z 1 rejestratorów.");
        }
        // Closes the result so that the next pass starts with no popup open.
        click(named("close_button"));
        EXPECT_EQ(open_popups(c.result), 0u);
    }
}

}  // namespace
}  // namespace quorv
