// The tags page's popups on the real window and database worker: the delete confirmation, the
// refusal of a tag with events, and the assign popup with its add-new-worker road.
#include "support/db_caught_up.h"
#include "support/queued_work.h"
#include "views_window.h"

namespace quorv {
namespace {

using test::wait_until;

// Anna Nowak; A1 free, B2 assigned to Anna, C3 with an event.
const char* const kSeed =
    "INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', '');"
    "INSERT INTO cards(token, worker_id) VALUES ('00000000A1', NULL), ('00000000B2', 1), ('00000000C3', NULL);"
    "INSERT INTO events(card_id, occurred_at, event_type, event_marker, event_source) VALUES "
    "(3, '2026-03-02T08:00:00Z', 'RFID', 'Start', 'K513W');";

// The seed and forty more workers, W01 Lis to W40 Lis: more than a worker list shows at once.
std::string many_workers_seed() {
    // Starts from the plain seed, so Anna Nowak stays worker 1 and the three tags keep their ids;
    // the loop only appends worker rows.
    std::string sql = kSeed;
    // The number is padded to two digits, so i = 7 gives W07 and i = 40 gives W40, the name the
    // wheel test looks for.
    for (int i = 1; i <= 40; ++i)
        sql += QString("INSERT INTO workers(first_name, last_name, position, department) VALUES ('W%1', 'Lis', '', '');")
                   .arg(i, 2, 10, QChar('0'))
                   .toStdString();
    return sql;
}

struct TagPopupsTest : test::ViewsWindow {
    // tag_count must equal the number of cards the seed inserts, 3 for kSeed, or the wait runs
    // out. Tags and worker choices are both awaited before the page is shown, since a popup opened
    // earlier could find a chooser without workers.
    void start_seeded(const std::string& seed = kSeed, std::size_t tag_count = 3) {
        start(seed);
        ASSERT_TRUE(wait_until([&] { return shown_tags().size() == tag_count && !tags().get_worker_choices().empty(); }));
        click(named("nav_tags"));
    }
    // Clicking the cell selects the row the delete button acts on. This only asks: the caller
    // still has to wait for the popup and confirm or leave it.
    void ask_to_delete(const char* tag) {
        click(tag_cell(tag));
        click(named("delete_button"));
    }
    // Reads the outline of the open tag popup's worker row, so a tag popup must be open when it is
    // called.
    bool worker_error() { return item("worker_row")->property("error").toBool(); }
    QString shown_worker() { return chooser()->property("displayText").toString(); }
    // Tab until the item of that name has the keyboard focus.
    void tab_to(const char* name) {
        // Presses nothing when the item already has the focus, and gives up after 8 tabs so that
        // an item that never takes the focus fails below instead of looping forever. A failed
        // ASSERT leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        for (int i = 0; i < 8 && window->activeFocusItem() != named(name); ++i) key(Qt::Key_Tab);
        ASSERT_EQ(window->activeFocusItem(), named(name)) << name;
    }
};

// Three rounds on the same tag: Escape with a Cancel button, Escape without one, then the Delete
// key as the confirmation. The first two must leave the row in place for the third.
TEST_F(TagPopupsTest, AnAssignedTagIsDeletedOnlyAfterTheConfirmation) {
    start_seeded();
    ask_to_delete("00000000B2");
    ASSERT_TRUE(wait_until([&] { return popup_titled("Usuń znacznik") != nullptr; }));
    EXPECT_EQ(item("tag_line")->property("text").toString(), "00000000B2");
    EXPECT_EQ(item("confirm_button")->size(), QSizeF(191, 30));
    key(Qt::Key_Escape);
    EXPECT_EQ(popup_titled("Usuń znacznik"), nullptr);

    app->global<UiTexts>().set_btn_cancel("");  // no Cancel button: Escape still only closes
    ask_to_delete("00000000B2");
    ASSERT_TRUE(wait_until([&] { return popup_titled("Usuń znacznik") != nullptr; }));
    EXPECT_EQ(named("cancel_button"), nullptr);
    // The button's top-left corner in window coordinates, to compare with the sum below.
    const QPointF button = item("confirm_button")->mapToScene(QPointF(0, 0));
    // The popup, 420 wide, is centred in 1280, so it starts at 430; the 14 margin brings that to
    // 444. Inside both margins 392 is left, and a 191 wide button in the middle of it has (392 -
    // 191) / 2 = 100.5 on its left: x = 544.5.
    EXPECT_NEAR(button.x(), (1280 - 420) / 2 + 14 + 100.5, 0.5) << "the lone button stands in the middle";
    key(Qt::Key_Escape);
    EXPECT_EQ(popup_titled("Usuń znacznik"), nullptr);
    // A delete sent by mistake could still be on its way, so the database worker has to catch up
    // before the row count and the log can prove that nothing was sent.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(stored_tags().size(), 3u);
    EXPECT_FALSE(log.contains("Deleting token"));

    ask_to_delete("00000000B2");
    ASSERT_TRUE(wait_until([&] { return popup_titled("Usuń znacznik") != nullptr; }));
    // In this popup the Delete key confirms, where the refusal popup in the next test ignores it.
    key(Qt::Key_Delete);
    EXPECT_EQ(popup_titled("Usuń znacznik"), nullptr);
    // Rows read "token|worker", with nothing after the bar for a free tag. Both tags left are
    // free, so the shown and the stored lists are equal here; for an assigned tag the shown row
    // has the full name and the stored one only the first name.
    ASSERT_TRUE(wait_until([&] { return shown_tags() == std::vector<std::string>{"00000000A1|", "00000000C3|"}; }));
    EXPECT_EQ(stored_tags(), (std::vector<std::string>{"00000000A1|", "00000000C3|"}));
    EXPECT_TRUE(log.contains("[INFO] Deleting token: 00000000B2"));
    // The deleted row was the selected one; -1 means that no other row has inherited the
    // selection.
    EXPECT_EQ(tags().get_selected_tag_index(), -1);
}

TEST_F(TagPopupsTest, ATagThatGotEventsMeanwhileIsRefusedAndStays) {
    start_seeded();
    ask_to_delete("00000000B2");
    ASSERT_TRUE(wait_until([&] { return popup_titled("Usuń znacznik") != nullptr; }));
    // Card 2 is B2, the second card of the seed. The event is written after the confirmation has
    // opened, so the refusal has to come from the database's own check at the time of the delete.
    write_sql("INSERT INTO events(card_id, occurred_at, event_type, event_marker, event_source) VALUES "
              "(2, '2026-03-02T09:00:00Z', 'RFID', 'Start', 'K513W');");
    key(Qt::Key_Return);

    ASSERT_TRUE(wait_until([&] { return popup_titled("Usuwanie znacznika RFID") != nullptr; }));
    EXPECT_EQ(item("message")->property("text").toString(),
              "Tego znacznika RFID nie można usunąć,\nponieważ są do niego przypisane zdarzenia");
    EXPECT_EQ(stored_tags(), (std::vector<std::string>{"00000000A1|", "00000000B2|Anna", "00000000C3|"}));
    EXPECT_TRUE(log.contains("[INFO] DB: Tag has events, not deleted: 00000000B2"));
    key(Qt::Key_Delete);
    // Lets a close that was only queued take place first; without this turn the check below could
    // pass too early.
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_NE(popup_titled("Usuwanie znacznika RFID"), nullptr) << "Delete does not close it";
    key(Qt::Key_Return);
    EXPECT_EQ(popup_titled("Usuwanie znacznika RFID"), nullptr);

    // Raising the tick is enough to bring the refusal up, with no delete sent. Both steps happen
    // before the event loop runs again, so a popup opened per step would show as a count of 2
    // below.
    tags().set_delete_refused_tick(tags().get_delete_refused_tick() + 1);
    tags().set_delete_refused_tick(tags().get_delete_refused_tick() + 1);  // one turn: one popup
    ASSERT_TRUE(wait_until([&] { return popup_titled("Usuwanie znacznika RFID") != nullptr; }));
    EXPECT_EQ(open_popups("TagDeleteBlockedPopup"), 1u);
    EXPECT_EQ(item("close_button")->width(), 191);
    key(Qt::Key_Escape);
    EXPECT_EQ(popup_titled("Usuwanie znacznika RFID"), nullptr);
}

TEST_F(TagPopupsTest, AssignNeedsAWorkerAndTheRowKeepsItsSelection) {
    start_seeded();
    click(tag_cell("00000000A1"));
    click(named("assign_button"));
    ASSERT_TRUE(wait_until([&] { return popup_titled("Przypisz znacznik") != nullptr; }));
    EXPECT_EQ(item("tag_field")->property("text").toString(), "00000000A1");
    EXPECT_EQ(chooser()->property("displayText").toString(), "— wybierz pracownika —");
    // Confirmed with the placeholder still showing: the popup must stay open, mark the row and
    // send nothing.
    click(named("confirm_button"));
    EXPECT_TRUE(worker_error()) << "no worker: the row is outlined";
    ASSERT_NE(popup_titled("Przypisz znacznik"), nullptr);
    // The log can only show that no assignment was sent once the database worker has caught up.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_FALSE(log.contains("Assigning token"));

    choose(chooser(), "Anna Nowak");
    EXPECT_FALSE(worker_error());
    EXPECT_EQ(chooser()->property("displayText").toString(), "Anna Nowak");
    ASSERT_TRUE(chooser()->hasActiveFocus()) << "the list just used keeps the keyboard focus";
    key(Qt::Key_Return);
    EXPECT_EQ(popup_titled("Przypisz znacznik"), nullptr) << "Return assigns all the same";
    // The row is looked up through the selection, which is what the test is about: after the
    // assignment the selected index must still lead to A1. The bounds are checked because the list
    // may be between two states while this polls, with no selection or fewer rows than the index.
    ASSERT_TRUE(wait_until([&] {
        const int i = tags().get_selected_tag_index();
        return i >= 0 && i < static_cast<int>(shown_tags().size()) &&
               shown_tags()[static_cast<std::size_t>(i)] == "00000000A1|Anna Nowak";
    }));
    // The empty check guards the [0], as the condition is evaluated again and again until it
    // holds.
    EXPECT_TRUE(wait_until([&] { return !stored_tags().empty() && stored_tags()[0] == "00000000A1|Anna"; }));
    EXPECT_TRUE(log.contains("[INFO] Assigning token: 00000000A1 to Anna Nowak"));
    // The selected tag now has a worker, so there is something to unassign.
    EXPECT_TRUE(item("unassign_button")->isEnabled());
}

TEST_F(TagPopupsTest, AWorkerAddedFromTheAssignPopupIsTheChoice) {
    start_seeded();
    click(tag_cell("00000000C3"));
    click(named("assign_button"));
    ASSERT_TRUE(wait_until([&] { return popup_titled("Przypisz znacznik") != nullptr; }));
    // Raises the outline first, so that the test can tell which later step clears it: picking the
    // add-new entry must not, the added worker must.
    click(named("confirm_button"));
    ASSERT_TRUE(worker_error());
    choose(chooser(), "— dodaj nowego —");
    ASSERT_TRUE(wait_until([&] { return popup_titled("Dodaj pracownika") != nullptr; }));
    EXPECT_TRUE(item("page_1")->isVisible()) << "the tags page stays shown";
    EXPECT_EQ(chooser()->property("displayText").toString(), "— wybierz pracownika —");
    EXPECT_TRUE(worker_error()) << "picking the add-new entry leaves the outline";

    // Finds the input inside a named row of the add-worker popup, since both rows call theirs
    // "edit".
    auto field = [&](const char* row) { return part_of(row, "edit"); };
    click(field("first_name_row"));
    type("Ewa");
    click(field("last_name_row"));
    type("Lis");
    key(Qt::Key_Return);
    // The name shows up only after the worker has been stored and the answer has come back, hence
    // the wait before confirming.
    ASSERT_TRUE(wait_until([&] { return chooser()->property("displayText").toString() == "Ewa Lis"; }));
    EXPECT_FALSE(worker_error());
    click(named("confirm_button"));
    ASSERT_TRUE(wait_until([&] {
        return stored_tags() == std::vector<std::string>{"00000000A1|", "00000000B2|Anna", "00000000C3|Ewa"};
    }));
    EXPECT_EQ(popup_titled("Przypisz znacznik"), nullptr);
}

TEST_F(TagPopupsTest, TheArrowsMoveThroughTheWorkersAndReturnPicksTheAddNewEntry) {
    start_seeded();
    click(tag_cell("00000000A1"));
    click(named("assign_button"));
    ASSERT_TRUE(wait_until([&] { return popup_titled("Przypisz znacznik") != nullptr; }));
    ASSERT_TRUE(chooser()->hasActiveFocus()) << "the worker box takes the keys when the popup opens";

    struct Step {
        Qt::Key key;
        const char* shown;  // the worker box's text after the key
    };
    // The entries run placeholder, add-new, Anna Nowak. The steps go down to Anna, back up to the
    // placeholder and down once more, so the box ends on the add-new entry that Return is to pick.
    for (const Step& step : {Step{Qt::Key_Down, "— dodaj nowego —"}, Step{Qt::Key_Down, "Anna Nowak"},
                             Step{Qt::Key_Up, "— dodaj nowego —"}, Step{Qt::Key_Up, "— wybierz pracownika —"},
                             Step{Qt::Key_Down, "— dodaj nowego —"}}) {
        key(step.key);
        // An add-worker popup opened by a queued call would appear only after this turn, so the
        // check that moving opens nothing has to follow it.
        ASSERT_TRUE(test::queued_work_done());
        EXPECT_EQ(chooser()->property("displayText").toString(), step.shown);
        EXPECT_EQ(popup_titled("Dodaj pracownika"), nullptr) << "moving opens nothing";
    }
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return popup_titled("Dodaj pracownika") != nullptr; }));
    EXPECT_NE(popup_titled("Przypisz znacznik"), nullptr);
    // Typed without a click: the first name field must have the focus when the popup opens, and
    // Tab must lead to the last name.
    type("Ewa");
    key(Qt::Key_Tab);
    type("Lis");
    key(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return chooser()->property("displayText").toString() == "Ewa Lis"; }));
    // Goes to the assign popup without any click, which works only if the keys came back to it
    // when the add-worker popup closed.
    key(Qt::Key_Return);
    EXPECT_TRUE(wait_until([&] {
        return stored_tags() == std::vector<std::string>{"00000000A1|Ewa", "00000000B2|Anna", "00000000C3|"};
    }));
}

// Up from a worker picked before, the arrows stand on "— dodaj nowego —": every confirm then does
// what Return on the box does, it opens "Dodaj pracownika" and gives the tag to nobody; the tag goes
// to the worker the box shows afterwards (the one added, or the one picked before when the adding is
// cancelled).
TEST_F(TagPopupsTest, AConfirmWhileTheBoxShowsTheAddNewEntryOpensTheAddPopupAndAssignsNobody) {
    // The fourth free tag gives each assign case a tag of its own. All cases share one window and
    // database, so tags assigned and workers added by earlier cases are still there in later ones.
    start_seeded(std::string(kSeed) + "INSERT INTO cards(token, worker_id) VALUES ('00000000D4', NULL);", 4);
    enum class Pick { keys, pointer };
    enum class Confirm { click, space, enter };
    // The three ways to confirm: a click on the button, Space with the button focused, and Return
    // with the focus still on the worker box.
    struct Case {
        const char* title;
        const char* tag;
        Pick pick;  // how Anna Nowak is picked before the Up key
        Confirm confirm;
        const char* added;   // the first name of the worker then added, "" when the adding is cancelled
        const char* stored;  // the tag's stored row once the popup is confirmed again
    };
    const Case cases[] = {
        {"Przypisz znacznik", "00000000A1", Pick::keys, Confirm::click, "Ewa", "00000000A1|Ewa"},
        {"Przypisz znacznik", "00000000C3", Pick::pointer, Confirm::space, "", "00000000C3|Anna"},
        {"Przypisz znacznik", "00000000D4", Pick::pointer, Confirm::enter, "Iga", "00000000D4|Iga"},
        {"Wykryto nowy RFID", "00000000F1", Pick::pointer, Confirm::click, "Ola", "00000000F1|Ola"},
        {"Wykryto nowy RFID", "00000000F2", Pick::keys, Confirm::space, "", "00000000F2|Anna"},
        {"Wykryto nowy RFID", "00000000F3", Pick::keys, Confirm::enter, "Ula", "00000000F3|Ula"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.tag);
        // Compared as a std::string because the title is a const char*, and == on two of those
        // would compare addresses, not text.
        const bool new_tag = c.title == std::string("Wykryto nowy RFID");
        if (new_tag) {
            // The F tags are not in the seed, so there is no row to click; the popup is opened
            // directly for the token.
            app->invoke_show_new_tag(c.tag, "");
        } else {
            click(tag_cell(c.tag));
            click(named("assign_button"));
        }
        ASSERT_TRUE(wait_until([&] { return popup_titled(c.title) != nullptr; }));
        if (c.pick == Pick::pointer) {
            if (new_tag) click(named("assign_box"));
            choose(chooser(), "Anna Nowak");
        } else {
            if (new_tag) {
                // The keys road uses no pointer at all: Tab to the box, Space to tick it, Tab on
                // to the chooser.
                ASSERT_NO_FATAL_FAILURE(tab_to("assign_box"));
                key(Qt::Key_Space);
                ASSERT_NO_FATAL_FAILURE(tab_to("worker_chooser"));
            }
            // The first Down reaches the add-new entry and the second the first worker, so Anna
            // has to stay first in the list even after earlier cases have added others.
            key(Qt::Key_Down);
            key(Qt::Key_Down);
        }
        ASSERT_EQ(shown_worker(), "Anna Nowak");
        ASSERT_TRUE(chooser()->hasActiveFocus());
        key(Qt::Key_Up);
        ASSERT_EQ(shown_worker(), "— dodaj nowego —");
        // Taken before the confirm, as the rows stored by earlier cases make a fixed expected list
        // impractical.
        const auto before = stored_tags();

        switch (c.confirm) {
        case Confirm::click: click(named("confirm_button")); break;
        case Confirm::space:
            // Tabbing away leaves the chooser while it shows the add-new entry; that alone must
            // not turn the entry into a choice.
            ASSERT_NO_FATAL_FAILURE(tab_to("confirm_button"));
            key(Qt::Key_Space);
            break;
        case Confirm::enter: key(Qt::Key_Return); break;
        }
        ASSERT_TRUE(wait_until([&] { return popup_titled("Dodaj pracownika") != nullptr; }));
        EXPECT_NE(popup_titled(c.title), nullptr);
        EXPECT_EQ(shown_worker(), "Anna Nowak") << "the add-new entry is picked, the choice kept";
        ASSERT_TRUE(test::db_caught_up(*app, db));
        EXPECT_EQ(stored_tags(), before) << "the tag is given to nobody";
        // Matches the token after any "token: " message, so an assignment of this tag would be
        // caught whatever name it carried.
        EXPECT_FALSE(log.contains(std::string("token: ") + c.tag)) << "nothing sent";

        if (*c.added) {
            type(c.added);
            key(Qt::Key_Tab);
            type("Zyg");
            key(Qt::Key_Return);
            ASSERT_TRUE(wait_until([&] { return shown_worker() == QString(c.added) + " Zyg"; }));
        } else {
            // Escape has to close only the add-worker popup; the tag popup below it is confirmed
            // next.
            key(Qt::Key_Escape);
            ASSERT_TRUE(wait_until([&] { return popup_titled("Dodaj pracownika") == nullptr; }));
            EXPECT_EQ(shown_worker(), "Anna Nowak");
        }
        click(named("confirm_button"));
        EXPECT_TRUE(wait_until([&] {
            // Searches for the one row, since the table also holds the results of the cases
            // before.
            const auto rows = stored_tags();
            return std::find(rows.begin(), rows.end(), c.stored) != rows.end();
        }));
        EXPECT_TRUE(wait_until([&] { return popup_titled(c.title) == nullptr; }));
        EXPECT_TRUE(wait_until([&] {
            const auto rows = shown_tags();
            // The stored text is a prefix of the shown one: "00000000A1|Ewa" against
            // "00000000A1|Ewa Zyg". Waiting for it lets the list settle before the next case
            // clicks a cell in it.
            return std::any_of(rows.begin(), rows.end(),
                               [&](const std::string& row) { return row.starts_with(c.stored); });
        })) << "shown before the next row is clicked";
    }
}

// The worker list of a modal popup scrolls by the wheel, so a late worker is reached and chosen.
TEST_F(TagPopupsTest, TheWheelBringsALateWorkerIntoTheListOfEitherTagPopup) {
    start_seeded(many_workers_seed());
    struct Case {
        const char* title;
        // Each popup has its own way in, so the case carries it as a function; for a new tag that
        // includes ticking the box.
        std::function<void()> open;
        const char* stored;  // the tag's stored row once confirmed
    };
    const Case cases[] = {
        {"Przypisz znacznik",
         [&] {
             click(tag_cell("00000000A1"));
             click(named("assign_button"));
         },
         "00000000A1|W40"},
        {"Wykryto nowy RFID",
         [&] {
             app->invoke_show_new_tag("00000000F1", "");
             click(named("assign_box"));
         },
         "00000000F1|W40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.open();
        ASSERT_TRUE(wait_until([&] { return popup_titled(c.title) != nullptr; }));
        // The chooser's own drop-down, a popup separate from the tag popup, so each can be checked
        // for being open or closed.
        auto* list = chooser()->property("popup").value<QObject*>();
        click(chooser());
        ASSERT_TRUE(wait_until([&] { return list->property("opened").toBool(); }));
        // In the assign case A1 is selected, so a click that got through to C3 would change this
        // index.
        const int selected = tags().get_selected_tag_index();
        click(tag_cell("00000000C3"));
        EXPECT_TRUE(wait_until([&] { return !list->property("visible").toBool(); })) << "a click outside closes the list";
        // Gives a click passed on late the time to change the selection before it is compared.
        ASSERT_TRUE(test::queued_work_done());
        EXPECT_EQ(tags().get_selected_tag_index(), selected) << "and reaches nothing behind the popup";
        ASSERT_NE(popup_titled(c.title), nullptr);
        // Opens the list anew after the outside click closed it. W40 lies beyond the entries shown
        // at first, so it can be clicked only if the wheel scrolls the list and not the page
        // behind.
        ASSERT_NO_FATAL_FAILURE(choose_by_wheel(chooser(), "W40 Lis"));
        EXPECT_EQ(chooser()->property("displayText").toString(), "W40 Lis");
        EXPECT_NE(popup_titled(c.title), nullptr) << "the click on the list closes only the list";
        click(named("confirm_button"));
        EXPECT_TRUE(wait_until([&] {
            const auto rows = stored_tags();
            return std::find(rows.begin(), rows.end(), c.stored) != rows.end();
        }));
        EXPECT_EQ(popup_titled(c.title), nullptr);
    }
}

}  // namespace
}  // namespace quorv
