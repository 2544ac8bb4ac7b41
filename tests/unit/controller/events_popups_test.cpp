// The date picker and the worker choice popup opened from the events page, with the events and
// report handlers against the real database worker: the events table and both pages follow.
#include "events_fixture.h"

#include "controller/report_handlers.h"

#include <QQuickItem>

#include <string>

#include <map>

namespace quorv {
namespace {

// Runs the events page with the report handlers registered beside the fixture's own, so a choice
// made on one page can be checked on the other. The helpers find items inside one given popup.
struct EventsPopups : test::EventsPageTest {
    void register_handlers(const controller::HandlerContext& handlers) override {
        EventsPageTest::register_handlers(handlers);
        controller::register_report_handlers(handlers);
    }
    // The search is recursive but stays below `popup`, so a name such as "confirm_button" is
    // looked up in that popup alone. It gives null when nothing matches, which callers must check
    // before using the item.
    QQuickItem* in_popup(QObject* popup, const char* name) { return popup->findChild<QQuickItem*>(name); }
    // Looks through the day cells of_type() returns and matches both the owning popup and the day
    // number, as the number alone does not say which calendar a cell belongs to. The first match
    // wins; without one the result is null.
    QQuickItem* day_cell(QObject* popup, int day) {
        for (QObject* o : of_type("CalendarDayCell"))
            if (o->property("popup").value<QObject*>() == popup && o->property("day").toInt() == day)
                return qobject_cast<QQuickItem*>(o);
        return nullptr;
    }
};

TEST_F(EventsPopups, TheWorkerChoiceFromTheEventsPageMovesTheTableAndBothSummaries) {
    start();
    click(named("workers_box"));
    auto open = popups("WorkerMultiSelectPopup");
    ASSERT_EQ(open.size(), 1u);
    std::map<QString, QQuickItem*> rows;
    for (QObject* o : of_type("WorkerSelectRow")) rows[o->property("text").toString()] = qobject_cast<QQuickItem*>(o);
    // The rows are keyed by their text, so two workers with the same name would collapse into one
    // entry and fail this count.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows["Anna Nowak"]->property("checked").toBool());
    EXPECT_TRUE(rows["Jan Kowalski"]->property("checked").toBool());
    EXPECT_FALSE(rows["Ewa Lis"]->property("checked").toBool());

    // Taken before the choice is confirmed, so that settled_after() below waits for a reload the
    // choice caused and not for an earlier one.
    const int before = reloads;
    // Jan starts ticked, so this click unticks him. Of Anna and Jan only Anna is left, hence the
    // count of 1 after confirming.
    click(rows["Jan Kowalski"]);
    click(in_popup(open.front(), "confirm_button"));
    EXPECT_TRUE(popups("WorkerMultiSelectPopup").empty());
    ASSERT_TRUE(settled_after(before + 1));
    EXPECT_EQ(events().get_selected_workers_count(), 1);
    EXPECT_EQ(shown_ids(), (std::vector<std::string>{"5", "4", "1"})) << "Anna's 513 events alone";
    EXPECT_EQ(item("workers_caption")->property("text").toString(), "Anna Nowak \u25BC");
    click(named("nav_reports"));
    EXPECT_EQ(item("workers_field")->property("text").toString(), "Anna Nowak \u25BC");
}

TEST_F(EventsPopups, ALongNameWidensEveryRowBringsTheBarAndARowTogglesAcrossItsWidth) {
    // Ewa's name has 60 characters here.
    std::string seed = test::kEventsSeed;
    // 22 is the exact length of the text replaced, so the two must change together. If the seed no
    // longer holds that text, find() returns npos and replace() throws std::out_of_range.
    seed.replace(seed.find("('Ewa', 'Lis', '', '')"), 22, "('Konstanty-Bartłomiej', 'Grzegorzewski-Wielkopolski z Krakowa II', '', '')");
    start(seed);
    click(named("workers_box"));
    auto open = popups("WorkerMultiSelectPopup");
    ASSERT_EQ(open.size(), 1u);
    QQuickItem* list = in_popup(open.front(), "worker_list");
    std::map<QString, QQuickItem*> rows;
    qreal widest = 0;
    for (QObject* o : of_type("WorkerSelectRow")) {
        auto* row = qobject_cast<QQuickItem*>(o);
        rows[row->property("text").toString()] = row;
        widest = std::max(widest, row->implicitWidth());
    }
    ASSERT_EQ(rows.size(), 3u);
    const QString long_name = "Konstanty-Bartłomiej Grzegorzewski-Wielkopolski z Krakowa II";
    // QString counts UTF-16 units, so "ł" is one here although it takes two bytes in the UTF-8
    // seed.
    ASSERT_EQ(long_name.size(), 60);
    ASSERT_TRUE(rows.contains(long_name));
    const qreal content_width = list->property("contentWidth").toReal();
    EXPECT_EQ(list->width(), 392);
    // The 4 is a margin of 2 on each side of a row, the same 2 checked as the row's x below. A
    // name therefore overflows the 392 wide list once its row needs more than 388.
    EXPECT_GT(widest + 4, 392) << "the name needs more than the list shows";
    EXPECT_NEAR(content_width, widest + 4, 1);
    QQuickItem* content = rows.begin()->second->parentItem()->parentItem();  // what the list scrolls
    EXPECT_EQ(content->width(), content_width);
    for (const auto& [name, row] : rows) {
        EXPECT_EQ(row->mapToItem(content, QPointF()).x(), 2) << name.toStdString();
        EXPECT_EQ(row->width(), content_width - 4) << name.toStdString() << ": every row as wide as the widest";
    }
    QObject* horizontal = nullptr;
    // The bar is recognised by its class name and orientation, since a vertical one may be among
    // the list's children too.
    for (QObject* o : list->findChildren<QObject*>())
        if (o->inherits("QQuickScrollBar") && o->property("orientation").toInt() == Qt::Horizontal) horizontal = o;
    ASSERT_TRUE(horizontal);
    EXPECT_TRUE(horizontal->property("visible").toBool());
    // A scroll bar's size is the visible fraction of the content, so below 1.0 there is something
    // left to scroll to.
    EXPECT_LT(horizontal->property("size").toReal(), 1.0);

    // A click far to the right of Anna's name, at the visible end of her row, toggles it.
    QQuickItem* anna = rows["Anna Nowak"];
    ASSERT_TRUE(anna->property("checked").toBool());
    // The x comes from the list's edge (392 - 6 = 386), because the row runs on past what is
    // visible and its own right end could not be clicked. The y is the middle of Anna's row mapped
    // into the list.
    click_at(list->mapToScene(QPointF(list->width() - 6, anna->mapToItem(list, QPointF(0, anna->height() / 2)).y())));
    EXPECT_FALSE(anna->property("checked").toBool());
    EXPECT_EQ(events().get_selected_workers_count(), 2) << "until Choose";
}

TEST_F(EventsPopups, ChooseAndCancelShareTheRowByTheirCaptions) {
    start();
    auto& texts = app->global<UiTexts>();
    struct Case {
        const char* choose;
        const char* cancel;
    };
    // The cases cover two short captions, a long one beside an empty one, and two long ones. Which
    // branch below applies is decided by the measured caption widths, not by the case.
    for (const Case& c : {Case{"Wybierz", "Anuluj"}, Case{"Wybierz wszystkich zaznaczonych pracowników", ""},
                          Case{"Wybierz wszystkich zaznaczonych pracowników teraz",
                               "Anuluj wybór i zamknij okno bez zmian w filtrach"}}) {
        texts.set_btn_choose(c.choose);
        texts.set_btn_cancel(c.cancel);
        click(named("workers_box"));
        auto open = popups("WorkerMultiSelectPopup");
        ASSERT_EQ(open.size(), 1u) << c.choose;
        QQuickItem* choose = in_popup(open.front(), "confirm_button");
        QQuickItem* cancel = in_popup(open.front(), "cancel_button");
        ASSERT_TRUE(cancel) << c.choose << ": the Cancel stays without a caption";
        // A button counts as needing at least 70, so an empty caption enters the sums as 70 and
        // not as 0.
        const qreal a = std::max(70.0, choose->property("caption_width").toReal());
        const qreal b = std::max(70.0, cancel->property("caption_width").toReal());
        EXPECT_GE(choose->width(), 70) << c.choose;
        EXPECT_GE(cancel->width(), 70) << c.choose;
        EXPECT_DOUBLE_EQ(choose->width() + 10 + cancel->width(), 392) << c.choose;
        // The row is 392 wide with a gap of 10, leaving 382 for both buttons. With needs of 100
        // and 70, the spare 212 gives each 106 more: 206 and 176, still 30 apart. With needs of
        // 300 and 200, the missing 118 takes 59 from each: 241 and 141.
        if (a + b <= 382) {
            EXPECT_DOUBLE_EQ(choose->width() - cancel->width(), a - b) << c.choose << ": the rest shared equally";
        } else {
            EXPECT_DOUBLE_EQ(a - choose->width(), b - cancel->width()) << c.choose << ": the shortfall taken equally";
        }
        // The distance between the left edges shows that Cancel stands to the right of Choose with
        // exactly the gap of 10 between them.
        EXPECT_DOUBLE_EQ(cancel->mapToScene(QPointF()).x() - choose->mapToScene(QPointF()).x(), choose->width() + 10) << c.choose;
        // Closes the popup without choosing, so the next case opens it with its own captions and
        // again finds exactly one.
        key(Qt::Key_Escape);
    }
}

TEST_F(EventsPopups, ReturnChoosesTheDateAlsoAfterTheMonthListWasUsed) {
    start();
    click(named("start_date_button"));
    auto open = popups("CalendarPopup");
    ASSERT_EQ(open.size(), 1u);
    QQuickItem* months = in_popup(open.front(), "month_box");
    test::ViewsWindow::choose(months, "Listopad");
    // The precondition of this test: with focus still on the month list, Return has to reach the
    // popup and confirm it instead of being used up by the list.
    ASSERT_TRUE(months->hasActiveFocus()) << "the month list keeps the keyboard focus";
    key(Qt::Key_Return);
    EXPECT_TRUE(popups("CalendarPopup").empty());
    // Date takes day, month, year. The picker starts from 31.12.2024, and November has only 30
    // days.
    EXPECT_EQ(events().get_start_date(), (Date{30, 11, 2024})) << "the 31st cut to November's length";
}

TEST_F(EventsPopups, TheEventsPickerWritesTheSharedStartAndReloadsTheEvents) {
    start();
    const int before = reloads;
    click(named("start_date_button"));
    auto open = popups("CalendarPopup");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(in_popup(open.front(), "date_line")->property("text").toString(), "31.12.2024");
    EXPECT_EQ(day_cell(open.front(), 31)->property("radius").toReal(), 4) << "the highlight's rounded corners";
    click(day_cell(open.front(), 30));
    click(in_popup(open.front(), "confirm_button"));
    EXPECT_EQ(events().get_start_date(), (Date{30, 12, 2024}));
    // The reports page has a start date property of its own, so this shows that the value chosen
    // on the events page was carried over to it.
    EXPECT_EQ(app->global<UiReports>().get_start_date(), (Date{30, 12, 2024}));
    EXPECT_TRUE(popups("CalendarPopup").empty());
    ASSERT_TRUE(settled_after(before + 1));
    // Checked once things have settled, so a second reload for the same choice would show up here
    // as before + 2.
    EXPECT_EQ(reloads, before + 1);
}

}  // namespace
}  // namespace quorv
