// Drives the real tags page under offscreen: clicks and keys go to the window, the handlers send
// to a real database worker, and the rows come back through its snapshots.
#include "stamped_presses.h"
#include "support/db_caught_up.h"
#include "support/queued_work.h"
#include "support/told_not_stored.h"
#include "views_window.h"

#include <QFont>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>

namespace quorv {
namespace {

using test::wait_until;

// Anna Nowak and Jan Kowalski; tags: A1 neither events nor worker, B2 a worker only, C3 events
// only, D4 both, E5 whose only event is marked deleted.
const char* const kSeed =
    "INSERT INTO workers(first_name, last_name, position, department) VALUES ('Anna', 'Nowak', '', ''), "
    "('Jan', 'Kowalski', '', '');"
    "INSERT INTO cards(token, worker_id) VALUES ('00000000A1', NULL), ('00000000B2', 1), ('00000000C3', NULL), "
    "('00000000D4', 2), ('00000000E5', NULL);"
    "INSERT INTO events(card_id, occurred_at, event_type, event_marker, event_source) VALUES "
    "(3, '2026-03-02T08:00:00Z', 'RFID', 'Start', 'K513W'), (4, '2026-03-02T08:01:00Z', 'RFID', 'Start', 'K513W'), "
    "(5, '2026-03-02T08:02:00Z', 'RFID', 'Start', 'DELETED');";

// Database order: assigned tags by the worker's last name, then the unassigned ones by number.
const std::vector<std::string> kSeeded = {"00000000D4|Jan Kowalski", "00000000B2|Anna Nowak", "00000000A1|",
                                          "00000000C3|", "00000000E5|"};

// Helpers shared by the page's tests. A cell is looked up by the text it shows, so the same lookup
// takes a tag number or a worker's full name.
struct TagsPageTest : test::ViewsWindow {
    // Waits for the exact rows in their exact order, because they arrive from the database worker
    // some time after the start. A failed wait ends only this helper, so the page is then not
    // opened.
    void start_seeded() {
        start(kSeed);
        ASSERT_TRUE(wait_until([&] { return shown_tags() == kSeeded; }));
        click(named("nav_tags"));
    }
    // Reads the state of the button item itself, so a test sees what the user sees rather than a
    // flag behind it.
    bool enabled(const char* button) { return item(button)->isEnabled(); }
    QFont cell_font(const QString& text) {
        QQuickItem* cell = tag_cell(text);
        EXPECT_NE(cell, nullptr) << text.toStdString();
        // The font is on the cell's first child, not on the cell. The expectation above does not
        // stop the test, so a missing cell gives a default font here instead of a null
        // dereference.
        return cell ? cell->childItems().at(0)->property("font").value<QFont>() : QFont();
    }
};

TEST_F(TagsPageTest, ATagWithEventsIsBoldOneWithoutIsItalicAndTheWorkerIsPlain) {
    start_seeded();
    struct Case {
        const char* text;
        int weight;
        bool italic;
    };
    // Events alone decide the look of a tag: B2 has a worker but no event and is still 400 and
    // italic, while C3 has an event and no worker and is 700 and upright. Worker names keep 400
    // and upright in both cases.
    const Case cases[] = {
        {"00000000A1", 400, true}, {"00000000B2", 400, true}, {"00000000C3", 700, false},
        {"00000000D4", 700, false}, {"00000000E5", 700, false},  // a deleted event counts
        {"Anna Nowak", 400, false}, {"Jan Kowalski", 400, false},
    };
    for (const auto& c : cases) {
        const QFont font = cell_font(c.text);
        EXPECT_EQ(font.weight(), c.weight) << c.text;
        EXPECT_EQ(font.italic(), c.italic) << c.text;
    }
    // The tag column has one exact width, while the worker column is only held to a minimum.
    EXPECT_EQ(tag_cell("00000000A1")->width(), 350);
    EXPECT_GE(tag_cell("Anna Nowak")->width(), 300);
}

// Delete depends on events alone, so it is on for B2 although that tag has a worker. Assign needs
// a tag without a worker and unassign one with a worker, so those two are never on together.
TEST_F(TagsPageTest, TheButtonsFollowTheSelectedRow) {
    start_seeded();
    EXPECT_FALSE(enabled("delete_button") || enabled("assign_button") || enabled("unassign_button"))
        << "nothing selected at the start";
    struct Case {
        const char* tag;
        bool delete_on, assign_on, unassign_on;
    };
    // E5 has only an event marked deleted, and that still keeps delete off, just as it makes the
    // tag bold.
    const Case cases[] = {
        {"00000000A1", true, true, false},
        {"00000000B2", true, false, true},
        {"00000000C3", false, true, false},
        {"00000000D4", false, false, true},
        {"00000000E5", false, true, false},
    };
    for (const auto& c : cases) {
        click(tag_cell(c.tag));
        // The selected index counts the visible rows, so it is resolved through them and compared
        // by tag number.
        EXPECT_EQ(tags().get_visible_tags().at(tags().get_selected_tag_index()).tag, c.tag);
        EXPECT_EQ(enabled("delete_button"), c.delete_on) << c.tag;
        EXPECT_EQ(enabled("assign_button"), c.assign_on) << c.tag;
        EXPECT_EQ(enabled("unassign_button"), c.unassign_on) << c.tag;
    }
    key(Qt::Key_Home);  // the table has the keys after a click
    // Row 0 is D4 in database order. It has both a worker and an event, which leaves unassign on
    // and delete off.
    EXPECT_EQ(tags().get_selected_tag_index(), 0);
    EXPECT_TRUE(enabled("unassign_button") && !enabled("delete_button")) << "00000000D4";
}

// The filter is typed in lower case and finds "Nowak" as well as "C3", so it ignores case and
// looks in both columns.
TEST_F(TagsPageTest, TypingFiltersTheRowsAndClearingBringsThemBack) {
    start_seeded();
    auto* field = named("filter_field");
    click(field);
    type("nowak");
    EXPECT_EQ(tags().get_tags_filter(), "nowak");
    EXPECT_EQ(shown_tags(), (std::vector<std::string>{"00000000B2|Anna Nowak"}));
    // Nothing was clicked in the table; filtering by itself puts the selection on the first row
    // left.
    EXPECT_EQ(tags().get_selected_tag_index(), 0);
    EXPECT_TRUE(enabled("unassign_button")) << "the first row is selected";

    // Select all and one Backspace empty the field in a single edit, and the rows return in
    // database order.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Backspace);
    EXPECT_EQ(shown_tags(), kSeeded);
    EXPECT_EQ(tags().get_selected_tag_index(), 0);

    type("c3");
    EXPECT_EQ(shown_tags(), (std::vector<std::string>{"00000000C3|"}));
    // The field now holds "c3x", which matches nothing. The index stays 0 with no row behind it,
    // so the buttons have to go by the row and not by the index alone.
    type("x");
    EXPECT_TRUE(shown_tags().empty());
    EXPECT_EQ(tags().get_selected_tag_index(), 0);
    EXPECT_FALSE(enabled("delete_button") || enabled("assign_button") || enabled("unassign_button"));
}

// A highlighted row enables the buttons also when the table filled again under the selection: after
// a filter that showed nothing, and when a matching tag appears under it.
TEST_F(TagsPageTest, TheButtonsFollowTheHighlightedRowWhenAnEmptiedTableFillsAgain) {
    start_seeded();
    // Looks at the row items on screen instead of the selected index. The first visible current
    // row decides, and with no such row the answer is false.
    auto highlighted = [&](const char* tag) {
        for (QObject* o : of_type("TagsTableRow"))
            if (o->property("is_current").toBool() && qobject_cast<QQuickItem*>(o)->isVisible())
                return o->property("tag").toString() == tag;
        return false;
    };
    click(named("filter_field"));
    type("F6");
    ASSERT_TRUE(shown_tags().empty());
    EXPECT_FALSE(enabled("delete_button") || enabled("assign_button") || enabled("unassign_button"));
    // One Backspace for each typed character. After the first the filter is "F", which no seeded
    // tag or name contains, so the table fills only after the second.
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    ASSERT_EQ(shown_tags(), kSeeded);
    // D4 is the first row in database order, the one under the index that outlived the empty
    // table.
    EXPECT_TRUE(wait_until([&] { return highlighted("00000000D4"); }));
    EXPECT_TRUE(enabled("unassign_button")) << "after the filter changed back";

    type("F6");
    ASSERT_TRUE(shown_tags().empty());
    // The filter still reads "F6", so this new row is its only match and lands under the index
    // left from the empty table. It has no worker and no event, hence delete and assign are both
    // expected on.
    write_sql("INSERT INTO cards(token, worker_id) VALUES ('00000000F6', NULL)");
    static_cast<void>(db.send(db::cmd::InsertMac{"A1:B2", 513, 3}));  // a turn of the database worker
    ASSERT_TRUE(wait_until([&] { return shown_tags() == std::vector<std::string>{"00000000F6|"}; }));
    EXPECT_TRUE(wait_until([&] { return highlighted("00000000F6"); }));
    EXPECT_TRUE(enabled("delete_button") && enabled("assign_button")) << "after the tag appeared";
}

// A repeated click only switches between ascending and descending; the third one gives ascending
// again, not the database order the page began with.
TEST_F(TagsPageTest, HeaderClicksSortAscendingDescendingAscendingAndTheOtherColumnAscending) {
    start_seeded();
    QQuickItem* tag_header = captioned("TableHeaderCell", "Znacznik (karta / brelok)");
    QQuickItem* worker_header = captioned("TableHeaderCell", "Przypisany do: ");
    const std::vector<std::string> by_tag = {"00000000A1|", "00000000B2|Anna Nowak", "00000000C3|",
                                             "00000000D4|Jan Kowalski", "00000000E5|"};
    click(tag_header);
    EXPECT_EQ(shown_tags(), by_tag);
    click(tag_header);
    EXPECT_EQ(shown_tags(), std::vector<std::string>(by_tag.rbegin(), by_tag.rend()));
    click(tag_header);
    EXPECT_EQ(shown_tags(), by_tag);
    click(worker_header);
    // Empty worker cells sort first and keep their tags in ascending order. The names sort as
    // displayed, so Anna Nowak precedes Jan Kowalski, although the database order by last name has
    // Kowalski before Nowak.
    EXPECT_EQ(shown_tags(), (std::vector<std::string>{"00000000A1|", "00000000C3|", "00000000E5|",
                                                      "00000000B2|Anna Nowak", "00000000D4|Jan Kowalski"}));
}

TEST_F(TagsPageTest, TheHeaderScrollsSidewaysWithTheRows) {
    start_seeded();
    QQuickItem* worker_header = captioned("TableHeaderCell", "Przypisany do: ");
    QQuickItem* worker_cell = tag_cell("Jan Kowalski");
    ASSERT_TRUE(worker_header && worker_cell);
    // The header and the cell have different parents, so their positions are compared in scene
    // coordinates.
    EXPECT_EQ(worker_header->mapToScene(QPointF(0, 0)).x(), worker_cell->mapToScene(QPointF(0, 0)).x());
    const auto pages = of_type("TagsPage");
    ASSERT_EQ(pages.size(), 1u);
    auto* table = qvariant_cast<QObject*>(pages.front()->property("table"));
    ASSERT_NE(table, nullptr);
    auto* list = qvariant_cast<QQuickItem*>(table->property("list"));
    // Taken before the scroll, since the check needs the distance moved and not a fixed position.
    const qreal before = worker_header->mapToScene(QPointF(0, 0)).x();
    // Moving the content origin 60 to the right shifts what is shown 60 to the left, so the
    // header's scene position must drop by 60 as well.
    list->setProperty("contentX", 60);
    EXPECT_EQ(worker_header->mapToScene(QPointF(0, 0)).x(), before - 60);
    EXPECT_EQ(worker_header->mapToScene(QPointF(0, 0)).x(), worker_cell->mapToScene(QPointF(0, 0)).x())
        << "the columns stay aligned";
}

TEST_F(TagsPageTest, DeletingAFreeTagRemovesItAtOnceAndClearsTheSelection) {
    start_seeded();
    click(tag_cell("00000000A1"));
    click(named("delete_button"));
    ASSERT_TRUE(wait_until([&] { return shown_tags().size() == 4; }));
    // A deletion leaves no selection at all, unlike a filter, which keeps index 0.
    EXPECT_EQ(tags().get_selected_tag_index(), -1);
    EXPECT_FALSE(enabled("delete_button") || enabled("assign_button") || enabled("unassign_button"));
    // These rows come from the database, in tag order and with the first name only, so they differ
    // in form from the rows the page shows.
    EXPECT_EQ(stored_tags(), (std::vector<std::string>{"00000000B2|Anna", "00000000C3|", "00000000D4|Jan",
                                                       "00000000E5|"}));
    EXPECT_TRUE(log.contains("[INFO] Sprawdzanie możliwości usunięcia znacznika: 00000000A1"));
    EXPECT_TRUE(log.contains("[INFO] DB: Deleting tag (no events, no assignment): 00000000A1"));
    // An absent popup proves something only after the worker's answers have been handled; checked
    // earlier, this would pass before a popup had a chance to open.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_TRUE(of_type("DeleteTagPopup").empty() && of_type("TagDeleteBlockedPopup").empty()) << "no popup";
}

TEST_F(TagsPageTest, UnassignTakesTheWorkerAndKeepsTheTagSelected) {
    start_seeded();
    click(tag_cell("00000000B2"));
    click(named("unassign_button"));
    // Losing its worker moves the tag in database order from D4, B2, A1 to D4, A1, B2, so index 1
    // becomes 2. The selection must follow the tag, and the bounds are tested first because the
    // index can be -1 or the list shorter while it refreshes.
    ASSERT_TRUE(wait_until([&] {
        const auto shown = shown_tags();
        const int i = tags().get_selected_tag_index();
        return i >= 0 && i < static_cast<int>(shown.size()) && shown[static_cast<std::size_t>(i)] == "00000000B2|";
    }));
    EXPECT_TRUE(enabled("assign_button"));
    EXPECT_FALSE(enabled("unassign_button"));
    // The stored rows are in tag order, which puts B2 second whoever has it. The size is checked
    // before the index is used.
    EXPECT_TRUE(wait_until([&] { return stored_tags().size() == 5 && stored_tags()[1] == "00000000B2|"; }));
    EXPECT_TRUE(log.contains("[INFO] Unassigning token: 00000000B2"));
}

// Another program gives Jan's selected tag to Zofia before "Usuń przypisanie": the tag stays hers,
// the refusal names the unassign and why, and the row, still selected, shows her after the refresh.
TEST_F(TagsPageTest, AnUnassignOfATagAnotherProgramGaveToAnotherWorkerIsRefusedAndTold) {
    start("INSERT INTO workers(id, first_name, last_name, position, department) VALUES "
          "(1, 'Jan', 'Kowalski', '', ''), (2, 'Zofia', 'Wiśniewska', '', '');"
          "INSERT INTO cards(token, worker_id) VALUES ('0012AB34CD', 1);");
    ASSERT_TRUE(wait_until([&] { return shown_tags() == std::vector<std::string>{"0012AB34CD|Jan Kowalski"}; }));
    click(named("nav_tags"));
    click(tag_cell("0012AB34CD"));
    // Nothing waits for the page to show Zofia before the click: the unassign has to be made while
    // the row still names Jan, or it would be an ordinary unassign of her tag.
    ASSERT_NO_FATAL_FAILURE(write_sql("UPDATE cards SET worker_id = 2"));
    click(named("unassign_button"));

    ASSERT_TRUE(wait_until([&] { return open_popup("ChangeNotStoredPopup") != nullptr; }));
    QObject* told = open_popup("ChangeNotStoredPopup");
    EXPECT_EQ(told->property("title").toString(), "Nie zapisano w bazie danych");
    // Each entry joins the change that was refused and the reason with a bar, so both texts are
    // checked at once.
    EXPECT_EQ(test::told_not_stored(told),
              QStringList{"Usunięcie przypisania znacznika 0012AB34CD|Ten znacznik został w międzyczasie zmieniony w "
                          "innym programie, więc nic nie zapisano. Sprawdź jego aktualne przypisanie na liście i "
                          "spróbuj ponownie, jeśli nadal tego chcesz."});
    // Lets the worker finish before the table is read, so that a late write over Zofia's
    // assignment would be noticed.
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(stored_tags(), std::vector<std::string>{"0012AB34CD|Zofia"});
    EXPECT_TRUE(wait_until([&] { return shown_tags() == std::vector<std::string>{"0012AB34CD|Zofia Wiśniewska"}; }));
    EXPECT_EQ(tags().get_selected_tag_index(), 0);
    EXPECT_TRUE(log.contains("[ERROR] Odrzucono usunięcie przypisania znacznika 0012AB34CD: jego przypisanie "
                             "zostało w międzyczasie zmienione w innym programie"));
    key(Qt::Key_Space);
    EXPECT_TRUE(wait_until([&] { return open_popup("ChangeNotStoredPopup") == nullptr; }));
}

// Two clicks on "Usuń przypisanie" of Anna's tag, the window busy past the double-click interval
// between them and the list showing her until the answers come: the desktop's times of the clicks
// and its interval tell whether the second is part of the first.
struct LateUnassign {
    const char* what;
    int interval_ms;
    // The distance between the times stamped on the two presses, independent of how late the
    // window handles them.
    ulong given_apart_ms;
    std::size_t unassigns;  // sent

    // Lets the test framework print a case by its description instead of its raw bytes.
    friend void PrintTo(const LateUnassign& c, std::ostream* out) { *out << c.what; }
};

// Adds the parameter to the existing fixture, so the page helpers stay usable in the parameterised
// test.
struct LateUnassignTest : TagsPageTest, ::testing::WithParamInterface<LateUnassign> {};

TEST_P(LateUnassignTest, ASecondClickHandledLateIsADoublePressByTheDesktopsTimes) {
    const LateUnassign& c = GetParam();
    // Held in a local so that it lasts for the whole test.
    const test::DoubleClickInterval interval(c.interval_ms);
    start_seeded();
    click(tag_cell("00000000B2"));
    // An arbitrary starting time; only the difference to the second stamp matters.
    const ulong first = 100000;
    test::post_stamped_press(window, test::PressBy::pointer, item("unassign_button"), first);
    // Queued between the presses and 200 ms longer than the interval. With an interval of 400 the
    // second press is handled at least 600 ms after the first, so a decision by handling time
    // would take both as separate clicks in every case.
    test::post_busy_step(std::chrono::milliseconds(c.interval_ms + 200));
    test::post_stamped_press(window, test::PressBy::pointer, item("unassign_button"), first + c.given_apart_ms);
    ASSERT_TRUE(test::queued_work_done());
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(log.count("[INFO] Unassigning token: 00000000B2"), c.unassigns);
    // The skip is logged exactly when the second press was swallowed, so the two log checks must
    // agree.
    EXPECT_EQ(log.contains("[INFO] Pominięto drugie naciśnięcie „Usuń przypisanie” znacznika 00000000B2"),
              c.unassigns == 1);
    // The stored result is the same for one unassign and for two, which is why the log count above
    // tells the cases apart.
    EXPECT_EQ(stored_tags(), (std::vector<std::string>{"00000000A1|", "00000000B2|", "00000000C3|", "00000000D4|Jan",
                                                       "00000000E5|"}));
}

// Stamps 300 apart lie within 400 and count as one press, 600 apart exceed 400 and count as two,
// and the same 600 lie within 1000 and count as one again.
INSTANTIATE_TEST_SUITE_P(
    Presses, LateUnassignTest,
    ::testing::Values(LateUnassign{"given 0.3 s apart", 400, 300, 1}, LateUnassign{"given 0.6 s apart", 400, 600, 2},
                      LateUnassign{"given 0.6 s apart within an interval of 1 s", 1000, 600, 1}),
    [](const ::testing::TestParamInfo<LateUnassign>& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "given 0.3 s apart" becomes
        // "given_0_3_s_apart".
        std::replace_if(name.begin(), name.end(), [](char ch) { return ch == ' ' || ch == '.'; }, '_');
        return name;
    });

}  // namespace
}  // namespace quorv
