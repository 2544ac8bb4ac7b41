// Drives the real events page under offscreen against the real database worker and handlers.
#include "events_fixture.h"

#include <QQuickItem>

#include <cmath>

namespace quorv {
namespace {

namespace chr = std::chrono;
using Ids = std::vector<std::string>;
using test::EventsPageTest;

// Hand-made events (source APP) have no recorder, so their marker decides the list they belong to:
// event 5, a Start, shows under K513x and event 6, an NA, under K512x. Rows come newest first,
// which is why 2 (16:00) precedes 6 (12:00) and 3 (the day before the new year).
TEST_F(EventsPageTest, FiltersListTheChosenEventsAndReloadOncePerChoice) {
    start();
    const struct {
        const char* what;
        QStringList workers;
        int device_entry;  // 0 K512x, 1 K513x
        int kind_entry;    // 0 Czasu Pracy, 1 Systemowe, 2 Wszystkie
        Ids expected;
    } cases[] = {
        {"K513x: its events and hand-made ones not NA", {"Anna Nowak", "Jan Kowalski"}, 1, 0, {"5", "4", "1"}},
        {"K512x: its events and hand-made NA ones", {"Anna Nowak", "Jan Kowalski"}, 0, 0, {"2", "6", "3"}},
        {"system events of K512x", {"Anna Nowak", "Jan Kowalski"}, 0, 1, {"8"}},
        {"system events of K513x", {"Anna Nowak", "Jan Kowalski"}, 1, 1, {"7"}},
        {"no worker chosen: only events without a worker", {}, 1, 0, {"9"}},
        {"all kinds without a worker", {}, 1, 2, {"9", "7"}},
    };
    for (const auto& c : cases) {
        // Read before the first of the three choices, since each of them sends a reload of its
        // own.
        const int before = reloads;
        choose_workers(c.workers);
        choose("device_type_combo", c.device_entry);
        choose("EventTypeFilterList", c.kind_entry);
        // Picking the entry that is already chosen counts too: the second case picks kind 0 again
        // and still expects three reloads.
        ASSERT_TRUE(settled_after(before + 3)) << c.what;
        // The wait above ends at three or more reloads; this line rules out a fourth.
        EXPECT_EQ(reloads, before + 3) << c.what << ": one reload per choice";
        EXPECT_EQ(events().get_device_type_filter(), c.device_entry == 1 ? 513 : 512) << c.what;
        EXPECT_EQ(events().get_event_filter_index(), c.kind_entry) << c.what;
        EXPECT_EQ(shown_ids(), c.expected) << c.what;
    }

    // With the system events the workers box is half transparent and opens nothing.
    QQuickItem* box = named("workers_box");
    EXPECT_EQ(box->opacity(), 1.0);
    choose("EventTypeFilterList", 1);
    EXPECT_EQ(box->opacity(), 0.5);
    click(box);
    // The popup could open a moment after the click, so the queued work has to run before its
    // absence means anything.
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_TRUE(popups("WorkerMultiSelectPopup").empty());
    // Back on the working-time events the same click opens the popup, which shows that the kind
    // had blocked it.
    choose("EventTypeFilterList", 0);
    click(box);
    EXPECT_EQ(popups("WorkerMultiSelectPopup").size(), 1u);
    // The last case of the table chose no workers, hence the zero in the caption.
    EXPECT_EQ(item("workers_caption")->property("text").toString(), "Wybrano 0 pracowników \u25BC");
}

TEST_F(EventsPageTest, RangePresetsFollowTheLocalDateOfTheClock) {
    start();
    // Builds an instant in UTC, while the presets go by the Warsaw date: 23:30 on 28 February 2025
    // is already 00:30 on 1 March there, so the current month runs from 1 to 31 March.
    const auto at = [](int y, unsigned m, unsigned d, int hour, int minute) {
        return chr::sys_days(chr::year(y) / m / d) + chr::hours(hour) + chr::minutes(minute);
    };
    // Dates are written day, month, year. The month ends cover the turn of a year, a leap February
    // (29 days in 2024) and the century rule, by which 2100 has only 28.
    const struct {
        const char* what;
        chr::system_clock::time_point now;
        const char* button;
        Date start, end;
    } cases[] = {
        {"previous month of January", at(2025, 1, 15, 12, 0), "range_previous_month_button", {1, 12, 2024}, {31, 12, 2024}},
        {"current month of January", at(2025, 1, 15, 12, 0), "range_current_month_button", {1, 1, 2025}, {31, 1, 2025}},
        {"previous month of a leap March", at(2024, 3, 10, 12, 0), "range_previous_month_button", {1, 2, 2024}, {29, 2, 2024}},
        {"2100 is no leap year", at(2100, 3, 10, 12, 0), "range_previous_month_button", {1, 2, 2100}, {28, 2, 2100}},
        {"February 2023", at(2023, 2, 10, 12, 0), "range_current_month_button", {1, 2, 2023}, {28, 2, 2023}},
        {"23:30 UTC on 28 February is March in Warsaw", at(2025, 2, 28, 23, 30), "range_current_month_button",
         {1, 3, 2025}, {31, 3, 2025}},
        {"all dates", at(2025, 1, 15, 12, 0), "range_all_button", {1, 1, 2000}, {31, 12, 2099}},
    };
    for (const auto& c : cases) {
        // The handlers ask for the time through a function that reads this member, so setting it
        // is enough and nothing has to be registered again.
        now = c.now;
        const int before = reloads;
        click(named(c.button));
        // Checked right after the click without waiting: the range is written at once, and only
        // the rows arrive later.
        EXPECT_EQ(events().get_start_date(), c.start) << c.what;
        EXPECT_EQ(events().get_end_date(), c.end) << c.what;
        // The preset moves the start date of the reports along with that of the events.
        EXPECT_EQ(app->global<UiReports>().get_start_date(), c.start) << c.what;
        EXPECT_TRUE(settled_after(before + 1)) << c.what;
        EXPECT_EQ(reloads, before + 1) << c.what;
    }

    // The last preset left the range at all dates. Its end, 31 December, tells day and month
    // apart, which 1 January at the start cannot; format 0 puts the day first and format 1 the
    // year.
    app->global<UiSettings>().set_date_format(0);
    EXPECT_EQ(item("start_date_button")->property("text").toString(), "01-01-2000");
    EXPECT_EQ(item("end_date_button")->property("text").toString(), "31-12-2099");
    app->global<UiSettings>().set_date_format(1);
    EXPECT_EQ(item("start_date_button")->property("text").toString(), "2000-01-01");
    EXPECT_EQ(item("end_date_button")->property("text").toString(), "2099-12-31");
}

TEST_F(EventsPageTest, AChosenDateIsWrittenThenThePickerClosesThenTheEventsReload) {
    start();
    click(named("start_date_button"));
    // A second click on the button must leave one picker, not stack another on top, or the confirm
    // button looked up below could belong to either.
    click(named("start_date_button"));
    ASSERT_EQ(popups("CalendarPopup").size(), 1u) << "one start-date picker at a time";
    QObject* picker = popups("CalendarPopup").front();
    const int before = reloads;
    // Stands in for picking a day in the calendar; nothing is written to the events until the
    // confirm button is clicked.
    picker->setProperty("date", QVariant::fromValue(Date{2, 1, 2025}));
    click(named("confirm_button"));
    EXPECT_EQ(events().get_start_date(), (Date{2, 1, 2025}));
    EXPECT_TRUE(popups("CalendarPopup").empty());
    ASSERT_TRUE(settled_after(before + 1));
    // Events 5, 4 and 1 all lie on 02-01-2025, so the later start date leaves them in the list.
    EXPECT_EQ(shown_ids(), (Ids{"5", "4", "1"}));

    click(named("end_date_button"));
    ASSERT_EQ(popups("CalendarPopup").size(), 1u);
    click(named("cancel_button"));
    EXPECT_TRUE(popups("CalendarPopup").empty());
    // Without this wait the count below could be read before a late reload had passed the relay.
    ASSERT_TRUE(caught_up());
    EXPECT_EQ(reloads, before + 1) << "Cancel only closes";
}

TEST_F(EventsPageTest, HeaderClicksSortAndTheSortOutlivesAReload) {
    start();
    // The sort needs a list whose time order and source order differ; choosing K512x gives events
    // 2, 6 and 3, at the cost of one reload.
    const int first = reloads;
    choose("device_type_combo", 0);
    ASSERT_TRUE(settled_after(first + 1));
    ASSERT_EQ(shown_ids(), (Ids{"2", "6", "3"}));

    QQuickItem* time_header = captioned("TableHeaderCell", "Data i Godzina");
    click(time_header);
    EXPECT_EQ(shown_ids(), (Ids{"3", "6", "2"})) << "time order: 31-12-2024 first";
    // The rows are in order at once, but the cells on screen follow later, so their text is waited
    // for. Cell 2, counted from the left, is the time.
    EXPECT_TRUE(wait_until([&] { return cells_of_row(0).size() == 6 && cells_of_row(0)[2].contains("31-12-2024"); }));
    click(time_header);
    EXPECT_EQ(shown_ids(), (Ids{"2", "6", "3"}));
    click(time_header);
    EXPECT_EQ(shown_ids(), (Ids{"3", "6", "2"})) << "the third click sorts ascending again";

    click(captioned("TableHeaderCell", "Pochodzenie"));  // another column starts ascending: "--" first, ties kept
    // Event 6 has no recorder and shows "--", which sorts before a name. Events 3 and 2 come from
    // the same recorder, so they tie and keep the time order of the click before.
    EXPECT_EQ(shown_ids(), (Ids{"6", "3", "2"}));

    const int before = reloads;
    click(named("range_all_button"));
    ASSERT_TRUE(settled_after(before + 1));
    // The rows arrive newest first, as 2, 6, 3. Sorting them by source alone would give 6, 2, 3,
    // so 6, 3, 2 shows that the earlier time sort is applied again as well.
    EXPECT_EQ(shown_ids(), (Ids{"6", "3", "2"})) << "the rows read anew keep the order of the two sorts";
}

TEST_F(EventsPageTest, AHeaderSortKeepsTheSelectedEvent) {
    start();
    const int first = reloads;
    choose("device_type_combo", 0);
    ASSERT_TRUE(settled_after(first + 1));
    ASSERT_EQ(shown_ids(), (Ids{"2", "6", "3"}));
    click_event("2");
    ASSERT_EQ(events().get_selected_event_index(), 0);

    QQuickItem* time_header = captioned("TableHeaderCell", "Data i Godzina");
    // Ascending time turns the list round, so event 2 moves from index 0 to 2. An index left at 0
    // would now point to event 3.
    click(time_header);
    EXPECT_EQ(shown_ids(), (Ids{"3", "6", "2"}));
    EXPECT_EQ(events().get_selected_event_index(), 2) << "the selection follows its event";
    click(time_header);
    EXPECT_EQ(shown_ids(), (Ids{"2", "6", "3"}));
    EXPECT_EQ(events().get_selected_event_index(), 0);
}

TEST_F(EventsPageTest, ColumnsFollowTheWindowWidthAndTheHeaderScrollsWithTheRows) {
    start();
    const struct {
        int window_width;
        qreal worker, source;
    } cases[] = {{1280, 300, 200}, {1380, 350, 250}, {1480, 450, 250}};
    for (const auto& c : cases) {
        window->resize(c.window_width, 900);
        // The widths follow the resize with a delay. Once the worker column has its new width, the
        // others are read without a further wait.
        ASSERT_TRUE(wait_until([&] { return captioned("TableHeaderCell", "Pracownik")->width() == c.worker; }))
            << c.window_width;
        EXPECT_EQ(captioned("TableHeaderCell", "Pochodzenie")->width(), c.source) << c.window_width;
        // The tag column has a fixed width and takes no part in the growth.
        EXPECT_EQ(captioned("TableHeaderCell", "Znacznik RFID")->width(), 150);
    }

    // Back to a width at which the columns together are wider than the list, as otherwise there
    // would be nothing to scroll sideways.
    window->resize(1280, 900);
    auto* list = qvariant_cast<QQuickItem*>(page->property("table").value<QObject*>()->property("list"));
    ASSERT_TRUE(wait_until([&] { return list->property("contentWidth").toReal() > list->width(); }));
    // Scrolls the rows by 150 pixels; the header has to move by the same amount for the positions
    // compared below to agree.
    list->setProperty("contentX", 150);
    ASSERT_TRUE(wait_until([&] { return cells_of_row(0).size() == 6; }));
    QQuickItem* row = nullptr;
    for (QQuickItem* r : items("EventsTableRow"))
        if (r->property("index").toInt() == 0) row = r;
    ASSERT_NE(row, nullptr);
    const char* titles[] = {"Pracownik", "Znacznik RFID", "Data i Godzina", "Rodzaj", "Pochodzenie", "Uwagi"};
    std::vector<qreal> cell_x;
    // Positions are taken in scene coordinates, because the cells and the headers sit in different
    // parents and their own x values cannot be compared.
    for (QQuickItem* cell : row->childItems())
        if (QString(cell->metaObject()->className()).startsWith("TableRowCell")) cell_x.push_back(cell->mapToScene({0, 0}).x());
    // The order of the child items need not be the order on screen; sorted by x, cell k belongs
    // under title k.
    std::sort(cell_x.begin(), cell_x.end());
    ASSERT_EQ(cell_x.size(), 6u);
    // Half a pixel of tolerance allows for rounding.
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(captioned("TableHeaderCell", titles[k])->mapToScene({0, 0}).x(), cell_x[k], 0.5) << titles[k];
}

// Tab goes through the column headers to the rows: at the last header the table slides to its
// column; once the focus goes on to the rows, and past them, the table shows its first column.
TEST_F(EventsPageTest, ATabThroughTheHeadersLeavesTheFirstColumnInView) {
    // The window is made narrow enough for the columns to overflow the list; without that the
    // table could not slide at all and the checks below would prove nothing.
    start();
    window->resize(1280, 900);
    QObject* table = page->property("table").value<QObject*>();
    auto* list = qvariant_cast<QQuickItem*>(table->property("list"));
    ASSERT_TRUE(wait_until([&] { return list->property("contentWidth").toReal() > list->width(); }));
    // True when the first header starts at the table's own left edge. Measured in the scene, it
    // holds only while the header is not slid sideways.
    const auto first_column_shown = [&] {
        return std::abs(captioned("TableHeaderCell", "Pracownik")->mapToScene({0, 0}).x() -
                        qobject_cast<QQuickItem*>(table)->mapToScene({0, 0}).x()) < 0.5;
    };
    ASSERT_TRUE(first_column_shown());
    ASSERT_TRUE(tab_to("Uwagi"));
    EXPECT_GT(list->property("contentX").toReal(), 0) << "slid to the notes column";
    key(Qt::Key_Tab);
    // One Tab from the last header lands on the rows as a whole, not on a single row, and the next
    // Tab leaves them.
    EXPECT_EQ(focused_control(), "table_keys");
    EXPECT_TRUE(wait_until(first_column_shown)) << "the rows shown from their first column";
    key(Qt::Key_Tab);
    EXPECT_NE(focused_control(), "table_keys");
    lay_out();
    EXPECT_TRUE(first_column_shown());
}

TEST_F(EventsPageTest, NavigationKeysClampAndScrollIntoViewAndAnEmptyTableTakesNone) {
    start(test::seed_with_many_events());
    const int rows = static_cast<int>(events().get_events().size());
    // The 60 added Starts of 01-01-2025 and events 5, 4 and 1, which come first because they are
    // newer.
    ASSERT_EQ(rows, 63);
    auto* list = qvariant_cast<QQuickItem*>(page->property("table").value<QObject*>()->property("list"));
    // Rows are 34 pixels high, so row 62 starts at 2108 less the scroll offset. It counts as in
    // view only when its top and its bottom are both inside the list, with half a pixel for
    // rounding.
    const auto in_view = [&](int index) {
        const qreal top = 34.0 * index - list->property("contentY").toReal();
        return top >= -0.5 && top + 34 <= list->height() + 0.5;
    };
    click_event(shown_ids()[0]);
    EXPECT_EQ(events().get_selected_event_index(), 0);
    key(Qt::Key_Up);
    EXPECT_EQ(events().get_selected_event_index(), 0) << "clamped at the first row";
    key(Qt::Key_Down);
    EXPECT_EQ(events().get_selected_event_index(), 1);
    key(Qt::Key_End);
    EXPECT_EQ(events().get_selected_event_index(), rows - 1);
    EXPECT_TRUE(wait_until([&] { return in_view(rows - 1); }));
    key(Qt::Key_Down);
    EXPECT_EQ(events().get_selected_event_index(), rows - 1) << "clamped at the last row";
    key(Qt::Key_Home);
    EXPECT_TRUE(wait_until([&] { return in_view(0); }));
    key(Qt::Key_PageDown);
    // A page is the number of whole rows that fit: a list 700 pixels high would hold 20. From row
    // 0, Page Down therefore lands on that index, and at least one row is moved even in a very low
    // list.
    const int page_rows = std::max(1, static_cast<int>(list->height() / 34));
    EXPECT_EQ(events().get_selected_event_index(), page_rows);
    EXPECT_TRUE(wait_until([&] { return in_view(page_rows); }));

    // The range is set by the program, without the picker, so the reload has to be asked for
    // below.
    events().set_start_date({1, 1, 2030});  // a range without events
    events().set_end_date({2, 1, 2030});
    const int before = reloads;
    events().invoke_reload_events();
    ASSERT_TRUE(settled_after(before + 1));
    ASSERT_EQ(events().get_events().size(), 0u);
    // An index that no row has, chosen so that a handled key would show: Home would lead to 0 and
    // Down to 4.
    events().set_selected_event_index(3);
    key(Qt::Key_Home);
    key(Qt::Key_Down);
    EXPECT_EQ(events().get_selected_event_index(), 3) << "an empty table takes no key";
}

// A click on a row and a header sort leave the list where it is, also when the row they make
// current is half shown or out of view.
TEST_F(EventsPageTest, AClickOnARowAndAHeaderSortLeaveTheListWhereItIs) {
    // Needs far more rows than fit, so that a row can be current while it is out of view.
    start(test::seed_with_many_events());
    ASSERT_EQ(events().get_events().size(), 63u);
    QObject* table = page->property("table").value<QObject*>();
    auto* list = qvariant_cast<QQuickItem*>(table->property("list"));
    const qreal shown = list->height();  // of the list, under the header
    // Lays out first, because the items of a list exist only around the part in view and follow a
    // change of the offset. Returns null for a row that has no visible item.
    const auto row_item = [&](int index) -> QQuickItem* {
        lay_out();
        for (QQuickItem* row : items("EventsTableRow"))
            if (row->property("index").toInt() == index) return row;
        return nullptr;
    };
    const auto sort_by_time = [&] { click(captioned("TableHeaderCell", "Data i Godzina")); };
    // A sort turns the 63 rows round, so a current row n ends up at 62 - n: 0 goes to 62 and 42 to
    // 20. Both land away from the place scrolled to, where a list following its current row would
    // jump.
    const struct {
        const char* what;
        qreal scrolled;                // the list's offset before
        int clicked;                   // the row clicked first, -1 for none
        bool sort;                     // a click on the time header next
        int current;                   // the current row then
    } cases[] = {
        {"a sort with the first row selected by the program", 0, -1, true, 62},
        {"a row half shown at the top clicked", 34.0 * 5 + 17, 5, false, 5},
        {"a sort with a row far down clicked", 34.0 * 40, 42, true, 20},
    };
    events().set_selected_event_index(0);  // the program's selection, as at load
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An offset past the end could not be held by the list, and the comparison below would
        // then fail for the wrong reason.
        ASSERT_LE(c.scrolled, list->property("contentHeight").toReal() - shown);
        list->setProperty("contentY", c.scrolled);
        if (c.clicked >= 0) {
            QQuickItem* row = row_item(c.clicked);
            ASSERT_NE(row, nullptr);
            // With the offset at 187, row 5 starts 17 pixels above the edge, so a point 26 pixels
            // down the row lies 9 pixels inside the view. The middle of the row would fall right
            // on the edge.
            click_at(row->mapToScene(QPointF(row->width() / 2, 26)));  // inside its lower, shown half
            ASSERT_EQ(events().get_selected_event_index(), c.clicked);
        }
        if (c.sort) sort_by_time();
        lay_out();
        EXPECT_EQ(table->property("current_row").toInt(), c.current);
        EXPECT_EQ(list->property("contentY").toReal(), c.scrolled);
        if (c.sort) sort_by_time();  // back to the newest first for the next case
    }
}

// The rows of a reload leave the list where it was, as far as they reach: fewer rows than reach
// that far leave it at their end, and more rows leave it there.
TEST_F(EventsPageTest, TheRowsOfAReloadLeaveTheListWhereItWasAsFarAsTheyReach) {
    start(test::seed_with_many_events());
    ASSERT_EQ(events().get_events().size(), 63u);
    auto* list = qvariant_cast<QQuickItem*>(page->property("table").value<QObject*>()->property("list"));
    const qreal shown = list->height();
    // The greatest offset for 63 rows: their full height of 2142 less the part shown.
    list->setProperty("contentY", 34.0 * 63 - shown);  // scrolled to the end
    // The cases build on each other. With three rows less the end moves up by 102 pixels and takes
    // the list along; when the rows come back, the list stays there and does not return to its old
    // end.
    const struct {
        const char* what;
        Date start, end;
        std::size_t rows;
        qreal top;  // the list's offset then
    } cases[] = {
        {"01-01-2025 alone: three rows less", {1, 1, 2025}, {1, 1, 2025}, 60, 34.0 * 60 - shown},
        {"the range again", {31, 12, 2024}, {2, 1, 2025}, 63, 34.0 * 60 - shown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events().set_start_date(c.start);
        events().set_end_date(c.end);
        const int before = reloads;
        events().invoke_reload_events();
        ASSERT_TRUE(settled_after(before + 1));
        ASSERT_EQ(events().get_events().size(), c.rows);
        // The offset is settled only once the new rows are laid out, so this comes before the
        // check.
        lay_out();
        EXPECT_EQ(list->property("contentY").toReal(), c.top);
    }
}

TEST_F(EventsPageTest, ButtonsAndCellsFollowTheSelectedRow) {
    start();
    ASSERT_EQ(shown_ids(), (Ids{"5", "4", "1"}));
    QQuickItem* delete_button = named("delete_button");
    QQuickItem* edit_button = named("edit_button");

    // A deleted event can only be restored: the delete button changes its caption and the edit
    // button goes off.
    click_event("4");  // deleted by hand
    EXPECT_EQ(delete_button->property("text").toString(), "Przywróć");
    EXPECT_TRUE(delete_button->isEnabled());
    EXPECT_FALSE(edit_button->isEnabled());
    const auto deleted = cells_of_row(index_of_id("4"));
    ASSERT_EQ(deleted.size(), 6u);
    // The strike is part of the text: U+0336 follows each character, the space included. The
    // comparison therefore needs the marks, and a plain "Anna Nowak" would not match.
    EXPECT_EQ(deleted[0], QString::fromUtf8("A\u0336n\u0336n\u0336a\u0336 \u0336N\u0336o\u0336w\u0336a\u0336k\u0336"));
    EXPECT_TRUE(deleted[3].contains(QChar(0x0336)));
    EXPECT_EQ(deleted[5], "Usunięte ręcznie") << "the note is not struck through";

    click_event("5");  // added by hand
    EXPECT_EQ(delete_button->property("text").toString(), "Usuń");
    EXPECT_TRUE(edit_button->isEnabled());
    const auto added = cells_of_row(index_of_id("5"));
    ASSERT_EQ(added.size(), 6u);
    EXPECT_EQ(added[0], "Anna Nowak");
    EXPECT_EQ(added[1], "00AA000001");
    // The event was made without a recorder, so there is no name to show as its origin.
    EXPECT_EQ(added[4], "--");
    EXPECT_EQ(added[5], "Dodane ręcznie");

    choose("EventTypeFilterList", 1);
    // Waits for the rows themselves and not for a reload count, since event 7 is the only system
    // event of K513x in the range.
    ASSERT_TRUE(wait_until([&] { return shown_ids() == Ids{"7"}; }));
    click_event("7");  // power-on: no tag
    EXPECT_EQ(cells_of_row(0)[1], "--");
    // A system event may be deleted but not edited, as the form has no entry for its kind.
    EXPECT_TRUE(delete_button->isEnabled());
    EXPECT_FALSE(edit_button->isEnabled());

    // With no row selected both buttons are off, and the caption falls back to the one for
    // deleting.
    events().set_selected_event_index(-1);
    EXPECT_FALSE(delete_button->isEnabled());
    EXPECT_FALSE(edit_button->isEnabled());
    EXPECT_EQ(delete_button->property("text").toString(), "Usuń");
}

// The delete and edit buttons are on exactly while the table shows a row selected, also after a
// worker choice that showed no events and the choice back.
TEST_F(EventsPageTest, TheButtonsFollowTheHighlightedRowWhenAnEmptiedTableFillsAgain) {
    start();
    // Reads the highlight from the rows on screen and not from the selected index, because the
    // test is about the two agreeing. The result is empty when no row is highlighted.
    auto highlighted_id = [&]() -> std::string {
        for (QQuickItem* row : items("EventsTableRow"))
            if (row->property("is_current").toBool())
                return events().get_events().at(static_cast<std::size_t>(row->property("index").toInt())).id;
        return "";
    };
    click_event("5");
    // Ewa has no events, so the first choice empties the table and the second fills it again.
    for (const QStringList& workers : {QStringList{"Ewa Lis"}, QStringList{"Anna Nowak", "Jan Kowalski"}}) {
        const int before = reloads;
        choose_workers(workers);
        ASSERT_TRUE(settled_after(before + 1));
        const std::string shown = highlighted_id();
        SCOPED_TRACE(workers.join(", ").toStdString() + ": row " + shown);
        EXPECT_EQ(item("delete_button")->isEnabled(), !shown.empty());
        // Of the three events only 5 and 1 can be edited; 4 is deleted. Which row is highlighted
        // after the refill is left open, as long as the buttons match it.
        EXPECT_EQ(item("edit_button")->isEnabled(), shown == "5" || shown == "1");
    }
    EXPECT_EQ(shown_ids(), (Ids{"5", "4", "1"}));
}

TEST_F(EventsPageTest, AHundredThousandEventsMakeOnlyTheRowsInView) {
    // One event a second from midnight: 100000 seconds are 27 hours, 46 minutes and 40 seconds, so
    // the last one falls on 02-01-2025, the final day of the chosen range.
    std::string seed = test::kEventsSeed;
    seed += "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO events(card_id, device_id, occurred_at, event_type, event_marker, event_source) "
            "SELECT 1, 2, strftime('%Y-%m-%dT%H:%M:%SZ', '2025-01-01', '+' || i || ' seconds'), 'RFID', 'Start', 'USB' "
            "FROM n;";
    start(seed);
    ASSERT_TRUE(wait_until([&] { return events().get_events().size() > 80000; }, 20000));
    lay_out();
    // The bound is on the row items, not on the events: their number has to follow the height of
    // the list however many rows the model holds.
    EXPECT_LE(items("EventsTableRow").size(), 48u);

    click(named("add_button"));
    click(named("add_button"));
    EXPECT_EQ(popups("AddEventPopup").size(), 1u) << "a new add popup replaces the open one";
}

TEST_F(EventsPageTest, OpeningTheEventsViewReloadsAndTheReportsViewChecksTheRecorderTypes) {
    start();
    int checks = 0;
    // Counts the calls in place of a real check, so the test sees when the view asks for one.
    app->global<UiReports>().on_check_device_types([&] { ++checks; });
    const int before = reloads;
    // None of these views may reload. An extra one would show in the exact count taken after the
    // return to the events.
    for (const char* other : {"nav_workers", "nav_tags", "nav_devices", "nav_settings", "nav_about"}) click(named(other));
    click(named("nav_reports"));
    EXPECT_EQ(checks, 1);
    click(named("nav_events"));
    ASSERT_TRUE(settled_after(before + 1));
    EXPECT_EQ(reloads, before + 1) << "only the events view reloads";
    EXPECT_EQ(checks, 1);

    // The handlers send through this same channel, so once it is closed their next send fails. The
    // failure has to end up in the log and must not stop the program.
    relay_sender.close();  // the database worker is gone
    click(named("range_all_button"));
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania GenerateEventTable: kanał zamknięty"));
}

}  // namespace
}  // namespace quorv
