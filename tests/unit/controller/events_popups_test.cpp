// The date picker and the worker choice popup opened from the events page, with the events and
// report handlers against the real database worker: the events table and both pages follow.
#include "events_fixture.h"

#include "controller/report_handlers.h"

#include <QQuickItem>

#include <map>

namespace quorv {
namespace {

struct EventsPopups : test::EventsPageTest {
    void register_handlers(const controller::HandlerContext& handlers) override {
        EventsPageTest::register_handlers(handlers);
        controller::register_report_handlers(handlers);
    }
    QQuickItem* in_popup(QObject* popup, const char* name) { return popup->findChild<QQuickItem*>(name); }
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
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows["Anna Nowak"]->property("checked").toBool());
    EXPECT_TRUE(rows["Jan Kowalski"]->property("checked").toBool());
    EXPECT_FALSE(rows["Ewa Lis"]->property("checked").toBool());

    const int before = reloads;
    click(rows["Jan Kowalski"]);
    click(in_popup(open.front(), "confirm_button"));
    EXPECT_TRUE(popups("WorkerMultiSelectPopup").empty());
    ASSERT_TRUE(settled_after(before + 1));
    EXPECT_EQ(events().get_selected_workers_count(), 1);
    EXPECT_EQ(shown_ids(), (std::vector<std::string>{"5", "4", "1"})) << "Anna's 513 events alone";
    EXPECT_EQ(named("workers_caption")->property("text").toString(), "Anna Nowak \u25BC");
    click(named("nav_reports"));
    EXPECT_EQ(named("workers_field")->property("text").toString(), "Anna Nowak \u25BC");
}

TEST_F(EventsPopups, TheEventsPickerWritesTheSharedStartAndReloadsTheEvents) {
    start();
    const int before = reloads;
    click(named("start_date_button"));
    auto open = popups("CalendarPopup");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(in_popup(open.front(), "date_line")->property("text").toString(), "31.12.2024");
    click(day_cell(open.front(), 30));
    click(in_popup(open.front(), "confirm_button"));
    EXPECT_EQ(events().get_start_date(), (Date{30, 12, 2024}));
    EXPECT_EQ(app->global<UiReports>().get_start_date(), (Date{30, 12, 2024}));
    EXPECT_TRUE(popups("CalendarPopup").empty());
    ASSERT_TRUE(settled_after(before + 1));
    EXPECT_EQ(reloads, before + 1);
}

}  // namespace
}  // namespace quorv
