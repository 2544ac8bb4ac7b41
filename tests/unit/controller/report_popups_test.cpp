// The date pickers and the worker choice popup of the reports page, opened from its buttons and
// driven with the pointer and the keys against the real database worker.
#include "reports_window.h"

#include "settings/settings_store.h"
#include "support/db_caught_up.h"

#include <QQuickItem>

namespace quorv::test {
namespace {

// Drives the popups through the page that start() opens. Popups and their parts are found by type
// or object name and read through Qt properties, so renaming one of these in the QML breaks the
// lookups here.
struct ReportPopups : ReportsWindow {
    int checks = 0;  // UiReports.check_device_types
    int saves = 0;   // UiReports.save_filters
    // One list of flags for each confirmed choice, in the order the confirmations came.
    std::vector<QList<int>> confirmed;

    // Records the callbacks the popups raise in place of their handlers.
    void record_callbacks() {
        // Called after start() by the tests that count callbacks. From then on the real handlers
        // do not run: a confirmed worker choice is recorded but not written to the globals, and no
        // settings are saved by these callbacks.
        reports().on_check_device_types([this] { ++checks; });
        reports().on_save_filters([this] { ++saves; });
        reports().on_confirm_worker_selection([this](const QList<int>& flags) { confirmed.push_back(flags); });
    }
    std::vector<QObject*> open_popups(const char* type) {
        std::vector<QObject*> out;
        // Qt reports a popup as opened once it is fully open, so one that is still playing its
        // closing transition is left out.
        for (QObject* o : of_type(type))
            if (o->property("opened").toBool()) out.push_back(o);
        return out;
    }
    QObject* the_popup(const char* type) {
        auto popups = open_popups(type);
        // Null when none is open and also when several are, so a non-null answer proves there is
        // exactly one.
        return popups.size() == 1 ? popups.front() : nullptr;
    }
    // Searches the whole tree below the popup by object name. A null popup or an unknown name
    // gives null, which the tests also use to show that a part does not exist.
    static QQuickItem* part(QObject* popup, const char* name) { return popup ? popup->findChild<QQuickItem*>(name) : nullptr; }
    // The worker popup's rows, in list order.
    std::vector<QQuickItem*> worker_rows() {
        std::vector<QQuickItem*> rows;
        for (QObject* o : of_type("WorkerSelectRow")) rows.push_back(qobject_cast<QQuickItem*>(o));
        // The order in which the objects are found need not be the order on screen, so the rows
        // are sorted by their index property.
        std::sort(rows.begin(), rows.end(),
                  [](auto* a, auto* b) { return a->property("index").toInt() < b->property("index").toInt(); });
        return rows;
    }
    static std::vector<bool> ticked(const std::vector<QQuickItem*>& rows) {
        std::vector<bool> out;
        for (QQuickItem* row : rows) out.push_back(row->property("checked").toBool());
        return out;
    }
    static QString text_of(QObject* popup, const char* name) {
        QQuickItem* item = part(popup, name);
        // Names ending in "_box" are combo boxes, whose shown entry is currentText; other parts,
        // such as "date_line", have text. A missing part gives "?", which fails the comparison
        // instead of crashing.
        return item ? item->property(std::string(name).ends_with("_box") ? "currentText" : "text").toString() : "?";
    }
    std::vector<QQuickItem*> cells_of(QObject* popup) {
        std::vector<QQuickItem*> cells;
        for (QObject* o : of_type("CalendarDayCell"))
            if (o->property("popup").value<QObject*>() == popup) cells.push_back(qobject_cast<QQuickItem*>(o));
        return cells;
    }
    // The grid's days, row by row (0 for a blank cell), and the selected cell's index or -1.
    std::vector<int> grid(QObject* popup, int* selected = nullptr) {
        // Six weeks of seven days. The -1 stands for an index that no cell reported, which keeps
        // it apart from the 0 of a blank cell. The indices must lie in 0 to 41, as they are used
        // unchecked.
        std::vector<int> days(42, -1);
        if (selected) *selected = -1;
        for (QQuickItem* cell : cells_of(popup)) {
            const int index = cell->property("cell_index").toInt();
            days[std::size_t(index)] = cell->property("day").toInt();
            if (selected && cell->property("is_selected").toBool()) *selected = index;
        }
        return days;
    }
    QQuickItem* day_cell(QObject* popup, int day) {
        for (QQuickItem* cell : cells_of(popup))
            if (cell->property("day").toInt() == day) return cell;
        return nullptr;
    }
    // The date bar's opener of a picker, as its date button calls it.
    void open_picker(const char* slot) {
        // Calls the function by name, without a click, so a picker can be asked for while another
        // is open. The slot is "start" or "end".
        QMetaObject::invokeMethod(page->property("date_bar").value<QObject*>(), "open_picker", Q_ARG(QString, QString(slot)));
    }
    void pick(QQuickItem* box, const QString& entry) {
        // The steps have to follow in this order: the entry can be clicked once the opened list
        // shows it, and the list must be gone before the next click is aimed at the picker. An
        // ASSERT that fails here ends pick but not the calling test.
        click(box);
        QQuickItem* item = nullptr;
        ASSERT_TRUE(wait_until([&] { return (item = captioned("MenuItem", entry)) && item->isVisible(); })) << entry.toStdString();
        click(item);
        auto* list = box->property("popup").value<QObject*>();
        ASSERT_TRUE(wait_until([&] { return !list->property("visible").toBool(); })) << entry.toStdString();
        lay_out();  // the grid shows the month picked
    }
};

TEST_F(ReportPopups, ThePickerStartsOnTheBoundDateAndChooseWritesItAndChecksOnce) {
    start();
    record_callbacks();
    // The 31st is chosen because February 2024 has 29 days, so changing the month below has to cut
    // the day.
    events().set_start_date({31, 1, 2024});
    click(named("start_date_button"));
    QObject* picker = the_popup("CalendarPopup");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(text_of(picker, "date_line"), "31.01.2024");
    EXPECT_EQ(text_of(picker, "year_box"), "2024");
    EXPECT_EQ(text_of(picker, "month_box"), "Styczeń");
    int selected = -1;
    // The 1st is at index 0, so the 31st is at index 30.
    grid(picker, &selected);
    EXPECT_EQ(selected, 30) << "January 2024 starts on Monday";

    pick(part(picker, "month_box"), "Luty");
    EXPECT_EQ(text_of(picker, "date_line"), "29.02.2024") << "the day is cut to February's length";
    click(day_cell(picker, 10));
    EXPECT_EQ(text_of(picker, "date_line"), "10.02.2024");
    EXPECT_EQ(events().get_start_date(), (Date{31, 1, 2024})) << "nothing written before Choose";
    click(part(picker, "confirm_button"));
    EXPECT_EQ(events().get_start_date(), (Date{10, 2, 2024}));
    EXPECT_EQ(reports().get_start_date(), (Date{10, 2, 2024}));
    // The button writes the date with dashes, while the picker's own line uses dots.
    EXPECT_EQ(item("start_date_button")->property("text").toString(), "10-02-2024");
    EXPECT_TRUE(open_popups("CalendarPopup").empty());
    // Changing the month and the day inside the picker asked for no check; the one counted comes
    // from Choose.
    EXPECT_EQ(checks, 1);

    click(named("end_date_button"));  // Return chooses the bound date as it is
    ASSERT_NE(the_popup("CalendarPopup"), nullptr);
    key(Qt::Key_Return);
    EXPECT_EQ(events().get_end_date(), (Date{31, 3, 2025}));
    EXPECT_TRUE(open_popups("CalendarPopup").empty());
    // Choosing an unchanged date still asks for a check.
    EXPECT_EQ(checks, 2);
}

TEST_F(ReportPopups, CancelAndEscapeCloseWithoutWritingAlsoWithoutACancelCaption) {
    start();
    record_callbacks();
    click(named("start_date_button"));
    QObject* picker = the_popup("CalendarPopup");
    click(day_cell(picker, 12));
    click(part(picker, "cancel_button"));
    EXPECT_TRUE(open_popups("CalendarPopup").empty());
    click(named("start_date_button"));
    // A day is clicked before each way of closing, so that there is a pending change to be
    // dropped.
    click(day_cell(the_popup("CalendarPopup"), 13));
    key(Qt::Key_Escape);
    EXPECT_TRUE(open_popups("CalendarPopup").empty());

    // With an empty caption the cancel button is not made at all, which is why the lookup below
    // gives null. Escape remains as the way out without choosing.
    app->global<UiTexts>().set_btn_cancel("");
    click(named("end_date_button"));
    picker = the_popup("CalendarPopup");
    EXPECT_EQ(part(picker, "cancel_button"), nullptr);
    QQuickItem* choose = part(picker, "confirm_button");
    EXPECT_EQ(choose->width(), 191);
    // The popup is 420 wide, and (420 - 191) / 2 = 114.5.
    EXPECT_NEAR(choose->mapToItem(picker->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).x(), 114.5, 0.5)
        << "alone, Choose stands in the middle";
    click(day_cell(picker, 14));
    key(Qt::Key_Escape);
    EXPECT_TRUE(open_popups("CalendarPopup").empty());
    EXPECT_EQ(events().get_start_date(), (Date{1, 3, 2025}));
    EXPECT_EQ(events().get_end_date(), (Date{31, 3, 2025}));
    EXPECT_EQ(checks, 0);
}

TEST_F(ReportPopups, PickersAreSeparateAndReopeningMakesAFreshOneThatFollowsTheDate) {
    start();
    record_callbacks();
    click(named("start_date_button"));
    QObject* first = the_popup("CalendarPopup");
    // Moves the first picker off the bound date without choosing, so that a picker reusing its
    // state would show the 20th instead of the 1st.
    click(day_cell(first, 20));
    open_picker("start");
    QObject* second = the_popup("CalendarPopup");
    ASSERT_NE(second, nullptr) << "the earlier picker closed";
    // The first picker is just compared by address after the second call, not read.
    EXPECT_NE(second, first);
    EXPECT_EQ(text_of(second, "date_line"), "01.03.2025") << "it starts again from the bound date";
    open_picker("end");
    // the_popup would give null for two open pickers, so they are counted instead.
    EXPECT_EQ(open_popups("CalendarPopup").size(), 2u) << "the start and end pickers open side by side";

    events().set_start_date({15, 6, 2023});  // a write of the date moves an open grid
    EXPECT_TRUE(wait_until([&] { return text_of(second, "date_line") == "15.06.2023"; }));
    // Monday has index 0, so the 1st falls at index 3.
    EXPECT_EQ(grid(second)[3], 1) << "June 2023 starts on a Thursday";
    EXPECT_EQ(text_of(second, "month_box"), "Czerwiec");
    EXPECT_EQ(text_of(second, "year_box"), "2023");
}

TEST_F(ReportPopups, GridsStartOnMondayAndMarkOnlyTheSelectedMonth) {
    start();
    record_callbacks();
    events().set_start_date({1, 2, 2021});  // February 2021 starts on a Monday
    click(named("start_date_button"));
    QObject* picker = the_popup("CalendarPopup");
    int selected = -1;
    std::vector<int> days = grid(picker, &selected);
    EXPECT_EQ(days[0], 1);
    EXPECT_EQ(days[27], 28);
    // 28 days fill indices 0 to 27, which leaves 42 - 28 = 14 blank cells.
    EXPECT_EQ(std::count(days.begin() + 28, days.end(), 0), 14) << "rows 4 and 5 blank";
    EXPECT_EQ(selected, 0);

    pick(part(picker, "year_box"), "2023");
    // October 2023 leaves Monday to Saturday blank, so the 1st is at index 6 and the 31st at 6 +
    // 30 = 36, in the sixth row.
    pick(part(picker, "month_box"), "Październik");  // 31 days from a Sunday
    days = grid(picker, &selected);
    EXPECT_EQ(std::count(days.begin(), days.begin() + 6, 0), 6);
    EXPECT_EQ(days[6], 1);
    EXPECT_EQ(days[36], 31);
    EXPECT_EQ(days[37], 0);
    EXPECT_EQ(selected, 6) << "the selection moved into the shown month";

    QQuickItem* rows = part(picker, "week_rows");
    EXPECT_EQ(rows->height(), 214);
    EXPECT_EQ(picker->property("width").toReal(), 420);
}

TEST_F(ReportPopups, TheWheelBringsTheYearsBeforeTheShownOne) {
    start();
    record_callbacks();
    click(named("start_date_button"));
    QObject* picker = the_popup("CalendarPopup");
    click(part(picker, "year_box"));
    QQuickItem* shown = nullptr;
    ASSERT_TRUE(wait_until([&] { return (shown = captioned("MenuItem", "2025")) && shown->isVisible(); }));
    // The years are shown in the list inside the combo box's own popup, so visibility is judged
    // against that item and not against the picker.
    auto* list = part(picker, "year_box")->property("popup").value<QObject*>()->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(in_view(shown, list)) << "opened on the shown year";
    EXPECT_TRUE(shown->property("highlighted").toBool());
    // A list may not have made an item for a year far out of view, so null counts as not in view
    // here.
    QQuickItem* earlier = captioned("MenuItem", "2003");
    EXPECT_FALSE(earlier && in_view(earlier, list));

    // At most 40 wheel steps, so a list that does not scroll fails the test instead of hanging it.
    // The item is looked up again after each step, because scrolling can create and drop list
    // items.
    for (ulong ms = 1000; ms < 5000 && !(earlier && in_view(earlier, list)); ms += 100) {
        wheel(list, ms, 1);
        earlier = captioned("MenuItem", "2003");
    }
    ASSERT_TRUE(earlier && in_view(earlier, list));
    click(earlier);
    EXPECT_EQ(text_of(picker, "year_box"), "2003");
    click(day_cell(picker, 14));
    click(part(picker, "confirm_button"));
    // Only the year and the day were changed; the month is still the March that the page started
    // with.
    EXPECT_EQ(events().get_start_date(), (Date{14, 3, 2003}));
    EXPECT_EQ(checks, 1);
}

// The ticks are the popup's own, started from the choice: the rows and select-all change them, and
// only Choose hands them over.
TEST_F(ReportPopups, WorkerChoiceTicksTogglesAndSelectAll) {
    start();
    record_callbacks();
    // The first flag belongs to the first row, Anna's, so her row is the one ticked on opening.
    events().set_selected_workers({1, 0, 0});
    click(named("workers_field"));
    QObject* popup = the_popup("WorkerMultiSelectPopup");
    ASSERT_NE(popup, nullptr);
    const std::vector<QQuickItem*> rows = worker_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->property("text").toString(), "Anna Nowak");
    EXPECT_EQ(ticked(rows), (std::vector<bool>{true, false, false}));

    QQuickItem* select_all = part(popup, "select_all");
    const struct {
        QQuickItem* clicked;
        std::vector<bool> ticks;
    } steps[] = {
        {rows[0], {false, false, false}}, {rows[2], {false, false, true}}, {rows[1], {false, true, true}},
        {rows[0], {true, true, true}},    {select_all, {false, false, false}}, {select_all, {true, true, true}},
        {rows[1], {true, false, true}},   {select_all, {true, true, true}},
    };
    for (const auto& step : steps) {
        click(step.clicked);
        EXPECT_EQ(ticked(rows), step.ticks);
        EXPECT_EQ(select_all->property("checked").toBool(), step.ticks == std::vector<bool>(3, true));
    }
    EXPECT_EQ(events().get_selected_workers(), (QList<int>{1, 0, 0})) << "the choice waits for Choose";
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(confirmed.empty());
    click(part(popup, "confirm_button"));
    // A single confirmation with the final ticks; the steps in between raised none.
    EXPECT_EQ(confirmed, (std::vector<QList<int>>{{1, 1, 1}}));
}

TEST_F(ReportPopups, SelectAllTakesTheRowsWidthAndWideTextsWidenThePopup) {
    start();
    record_callbacks();
    click(named("workers_field"));
    QObject* popup = the_popup("WorkerMultiSelectPopup");
    QQuickItem* select_all = part(popup, "select_all");
    ASSERT_NE(select_all, nullptr);
    EXPECT_EQ(popup->property("width").toReal(), 420);
    // The rows have the popup's width less 28 for its margins: 420 - 28 = 392.
    EXPECT_EQ(select_all->width(), 392);
    // Three pixels from the right edge, well past the text, so the click hits select-all only if
    // the item fills the row.
    click_at(select_all->mapToScene(QPointF(select_all->width() - 3, select_all->height() / 2)));
    EXPECT_EQ(ticked(worker_rows()), std::vector<bool>(3, true)) << "a click right of the label toggles all";
    key(Qt::Key_Escape);

    // A title or label wider than the rows widens the popup, shown whole.
    const QString wide = "Wybierz pracowników, których zdarzenia i raporty mają być pokazane";
    const struct {
        QString title, label;
    } cases[] = {{wide, "Zaznacz wszystkich"}, {"Wybierz pracowników", wide + " — wszystkich"}};
    for (const auto& c : cases) {
        // The texts are changed while the popup is closed, so each case opens with its own. The
        // first makes the title the widest part, the second the select-all label.
        app->global<UiTexts>().set_popup_multi_title(c.title);
        app->global<UiTexts>().set_lbl_select_all(c.label);
        click(named("workers_field"));
        popup = the_popup("WorkerMultiSelectPopup");
        ASSERT_NE(popup, nullptr);
        lay_out();
        QQuickItem* title = part(popup, "title");
        select_all = part(popup, "select_all");
        const qreal widest = std::max(title->implicitWidth(), select_all->implicitWidth());
        // Makes sure the text really is wider than the rows with the font in use; otherwise the
        // checks below would say nothing about widening.
        ASSERT_GT(widest, 392) << c.title.toStdString();
        // The same 28 of margins as at the normal width is added to the widest text.
        EXPECT_NEAR(popup->property("width").toReal(), widest + 28, 1);
        EXPECT_FALSE(title->property("truncated").toBool());
        EXPECT_NEAR(select_all->width(), widest, 1);
        key(Qt::Key_Escape);
    }
}

TEST_F(ReportPopups, ChooseAndReturnConfirmTheTicksCancelAndEscapeLeaveTheChoice) {
    start();
    record_callbacks();
    events().set_selected_workers({0, 1, 1});
    click(named("workers_field"));
    click(part(the_popup("WorkerMultiSelectPopup"), "confirm_button"));
    EXPECT_TRUE(open_popups("WorkerMultiSelectPopup").empty());
    // The recorded callback did not write the choice, so the popup opens from {0, 1, 1} again and
    // Return has to confirm the same flags.
    click(named("workers_field"));
    key(Qt::Key_Return);
    EXPECT_TRUE(open_popups("WorkerMultiSelectPopup").empty());
    EXPECT_EQ(confirmed, (std::vector<QList<int>>{{0, 1, 1}, {0, 1, 1}}));

    const std::function<void()> closings[] = {
        [&] { click(part(the_popup("WorkerMultiSelectPopup"), "cancel_button")); },
        [&] { key(Qt::Key_Escape); },
    };
    for (const auto& close : closings) {
        click(named("workers_field"));
        ASSERT_EQ(ticked(worker_rows()), (std::vector<bool>{false, true, true})) << "the choice again, not the last ticks";
        // Turns the ticks from {false, true, true} into {true, true, false}. If closing kept them,
        // the next pass would see them on opening, and the check of the choice after the loop
        // covers the last pass.
        click(worker_rows()[0]);
        click(worker_rows()[2]);
        close();
        EXPECT_TRUE(open_popups("WorkerMultiSelectPopup").empty());
    }
    // Still the two confirmations from Choose and Return above.
    EXPECT_EQ(confirmed.size(), 2u);
    EXPECT_EQ(events().get_selected_workers(), (QList<int>{0, 1, 1}));
    EXPECT_EQ(saves, 0);
}

TEST_F(ReportPopups, FromTheButtonsTheRealHandlersFillTheChoiceTheTypeAndTheSettings) {
    start();
    // record_callbacks is not called in this test, so the real handlers run and the results go
    // through the database worker and the settings file.
    click(named("workers_field"));
    QObject* popup = the_popup("WorkerMultiSelectPopup");
    click(part(popup, "select_all"));
    click(part(popup, "confirm_button"));
    EXPECT_EQ(events().get_selected_workers(), (QList<int>{1, 1, 1}));
    EXPECT_EQ(item("workers_field")->property("text").toString(), "Wybrano 3 pracowników ▼");
    // The type and the rows arrive later from the database worker, so both are waited for; the
    // choice and its caption above are there at once.
    ASSERT_TRUE(wait_until([&] { return events().get_device_type_filter() == 513 && !shown_workers().empty(); }));
    EXPECT_EQ(load_settings().report_selected_worker_ids.size(), 3u);

    click(named("start_date_button"));  // a range in which only Anna's 512 events fall
    QObject* picker = the_popup("CalendarPopup");
    click(day_cell(picker, 6));
    // After this the range is 6 to 31 March. It shrinks to the single day once the end date is
    // chosen too, and that is when the type is expected to change to 512.
    click(part(picker, "confirm_button"));
    click(named("end_date_button"));
    picker = the_popup("CalendarPopup");
    click(day_cell(picker, 6));
    click(part(picker, "confirm_button"));
    EXPECT_TRUE(wait_until([&] { return events().get_device_type_filter() == 512; }));
    EXPECT_TRUE(wait_until([&] { return shown_workers() == std::vector<std::string>{"Anna Nowak"}; }));
    // Choosing a date also saves the filters, without a separate save.
    EXPECT_EQ(load_settings().report_start_day, 6);
}

TEST_F(ReportPopups, ALongListScrollsWithinTheWindow) {
    start();
    ASSERT_TRUE(test::db_caught_up(*app, db)) << "no later snapshot replaces the names set here";
    QStringList names;
    for (int i = 0; i < 40; ++i) names << QString("Pracownik %1").arg(i);
    events().set_worker_names(names);
    // One flag for each name, as the popup pairs them by position.
    events().set_selected_workers(QList<int>(40, 0));
    click(named("workers_field"));
    QObject* popup = the_popup("WorkerMultiSelectPopup");
    QQuickItem* list = part(popup, "worker_list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->height(), 680) << "900 - 220";
    bool scroll_bar = false;
    for (QObject* o : all([](QObject* o) { return QString(o->metaObject()->className()).contains("ScrollBar"); }))
        if (auto* bar = qobject_cast<QQuickItem*>(o); bar && list->isAncestorOf(bar) && bar->isVisible() &&
                                                      bar->property("orientation").toInt() == Qt::Vertical)
            scroll_bar = bar->property("size").toReal() < 1;
    EXPECT_TRUE(scroll_bar);
    // The title, select-all, buttons and margins take 860 - 680 = 180, which leaves 40 of the 900
    // free.
    EXPECT_EQ(popup->property("height").toReal(), 860);
}

}  // namespace
}  // namespace quorv::test
