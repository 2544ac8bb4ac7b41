// The reports page driven through the real window against the real database worker.
#include "reports_window.h"

#include "support/queued_work.h"
#include "support/read_file.h"
#include "support/screen_reader.h"
#include "support/scripted_dialogs.h"

#include <QColor>

#include <filesystem>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

struct ReportsPageTest : ReportsWindow {
    // What a screen reader says of the focused item, and its role.
    QString focused_name() const {
        QAccessible::setActive(true);  // tells the controls made since that a reader is there
        QQuickItem* item = window->activeFocusItem();
        return item ? ScreenReader::name_of(item) : QString("<none>");
    }
    QAccessible::Role focused_role() const {
        QQuickItem* item = window->activeFocusItem();
        return item ? ScreenReader::role_of(item) : QAccessible::NoRole;
    }
    // Tab until the focused item is named or captioned `name`; false when it is never reached.
    bool tab_to(const QString& name) {
        for (int i = 0; i < 60; ++i) {
            if (focused_name() == name || window->activeFocusItem()->property("text").toString() == name) return true;
            key(Qt::Key_Tab);

        }
        return false;
    }
    std::vector<std::string> start_order() {
        std::vector<std::string> out;
        for (const auto& row : reports().get_report_rows().rows()) out.push_back(row.start_at);
        return out;
    }
};

TEST_F(ReportsPageTest, AConfirmedChoiceFillsTheTableAndSettlesTheRecorderType) {
    start();
    EXPECT_EQ(item("workers_field")->property("text").toString(), "Wybrano 0 pracowników ▼");
    choose({"Jan Kowalski", "Ewa"});  // both on the 513 recorder
    ASSERT_TRUE(wait_until([&] { return events().get_device_type_filter() == 513 && shown_workers().size() == 3; }));
    EXPECT_EQ(shown_workers(), (std::vector<std::string>{"Ewa", "Jan Kowalski", "Jan Kowalski"})) << "in list order";
    EXPECT_TRUE(wait_until([&] { return shown_cell("Ewa") != nullptr; })) << "a row delegate shows it";
    EXPECT_NE(shown_cell("10:00"), nullptr);
    EXPECT_EQ(item("device_type_combo")->property("currentText").toString(), "K513x");
    EXPECT_EQ(item("workers_field")->property("text").toString(), "Wybrano 2 pracowników ▼");
    EXPECT_EQ(reloads, 1);

    choose({"Anna Nowak"});  // on the 512 recorder
    ASSERT_TRUE(wait_until([&] {
        return events().get_device_type_filter() == 512 && shown_workers() == std::vector<std::string>{"Anna Nowak"};
    }));
    EXPECT_EQ(item("device_type_combo")->property("currentText").toString(), "K512x");
    EXPECT_EQ(item("workers_field")->property("text").toString(), "Anna Nowak ▼");

    choose({"Ewa"});  // a first name alone still gets its table
    ASSERT_TRUE(wait_until([&] { return shown_workers() == std::vector<std::string>{"Ewa"}; }));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM events"), "9") << "reports delete no event, the empty marker stays";
}

TEST_F(ReportsPageTest, HeaderClicksSortAndKeysMoveTheCurrentRow) {
    start();
    choose({"Jan Kowalski", "Ewa"});
    ASSERT_TRUE(wait_until([&] { return events().get_device_type_filter() == 513 && shown_workers().size() == 3; }));
    const std::vector<std::string> ascending{"2025-03-03   08:00", "2025-03-04   07:00", "2025-03-05   06:00"};
    const std::vector<std::string> descending(ascending.rbegin(), ascending.rend());
    QQuickItem* header = captioned("TableHeaderCell", "Czas rozpoczęcia");
    click(header);
    EXPECT_EQ(start_order(), ascending);
    click(header);
    EXPECT_EQ(start_order(), descending);
    click(header);
    EXPECT_EQ(start_order(), ascending);

    EXPECT_EQ(reports().get_selected_report_index(), -1);
    click(shown_cell("Ewa"));
    EXPECT_EQ(reports().get_selected_report_index(), 2);
    key(Qt::Key_Home);
    EXPECT_EQ(reports().get_selected_report_index(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(reports().get_selected_report_index(), 1);
    key(Qt::Key_End);
    EXPECT_EQ(reports().get_selected_report_index(), 2);
    key(Qt::Key_Home);
    key(Qt::Key_PageDown);
    EXPECT_EQ(reports().get_selected_report_index(), 2) << "a page is more rows than there are";
    reports().set_selected_report_index(1);
    EXPECT_EQ(page->property("table").value<QQuickItem*>()->property("current_row").toInt(), 1);
}

TEST_F(ReportsPageTest, KeysAloneChooseTheWorkerSortTheTableMakeTheReportAndPickADay) {
    ScreenReader reader;
    start();
    ScriptedDialogs::Installed dialogs;
    const fs::path target = home() / "out" / "jan.csv";
    dialogs->answers = {target};
    fs::create_directories(home() / "out");

    ASSERT_TRUE(tab_to("Wybrano 0 pracowników ▼"));
    EXPECT_EQ(focused_role(), QAccessible::Button);
    key(Qt::Key_Space);
    ASSERT_TRUE(tab_to("Jan Kowalski"));
    key(Qt::Key_Space);
    ASSERT_TRUE(tab_to("Wybierz"));
    key(Qt::Key_Space);
    EXPECT_EQ(events().get_selected_workers(), (QList<int>{0, 0, 1})) << "Anna Nowak, Ewa, Jan Kowalski";
    ASSERT_TRUE(wait_until([&] { return shown_workers().size() == 2; }));
    EXPECT_EQ(item("workers_field")->property("text").toString(), "Jan Kowalski ▼");

    const std::vector<std::string> ascending{"2025-03-03   08:00", "2025-03-04   07:00"};
    ASSERT_TRUE(tab_to("Czas rozpoczęcia"));
    EXPECT_EQ(focused_role(), QAccessible::Button);
    key(Qt::Key_Space);
    EXPECT_EQ(start_order(), ascending);
    key(Qt::Key_Return);
    EXPECT_EQ(start_order(), std::vector<std::string>(ascending.rbegin(), ascending.rend()));

    ASSERT_TRUE(tab_to("Generuj raport"));
    key(Qt::Key_Space);
    ASSERT_EQ(dialogs->saves.size(), 1u);
    EXPECT_TRUE(wait_until([&] { return read_file(target).find("Jan Kowalski") != std::string::npos; }));

    // The picker opens on 01.03.2025 with the grid holding the arrows.
    ASSERT_TRUE(tab_to("01-03-2025"));
    key(Qt::Key_Space);
    const struct {
        Qt::Key key;
        const char* shown;
    } moves[] = {{Qt::Key_Right, "02.03.2025"}, {Qt::Key_Down, "09.03.2025"}, {Qt::Key_Up, "02.03.2025"},
                 {Qt::Key_Up, "23.02.2025"},   {Qt::Key_Left, "22.02.2025"}, {Qt::Key_Down, "01.03.2025"},
                 {Qt::Key_Down, "08.03.2025"}, {Qt::Key_Left, "07.03.2025"}};
    for (const auto& m : moves) {
        key(m.key);
        EXPECT_EQ(text_of("date_line"), m.shown);
    }
    key(Qt::Key_Up);
    EXPECT_EQ(item("month_box")->property("currentText").toString(), "Luty") << "the grid follows into February";
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(events().get_start_date(), (Date{7, 3, 2025}));
    EXPECT_EQ(item("start_date_button")->property("text").toString(), "07-03-2025");

    // Choose reached by Tab also confirms.
    ASSERT_TRUE(tab_to("31-03-2025"));
    key(Qt::Key_Space);
    key(Qt::Key_Left);
    ASSERT_TRUE(tab_to("Wybierz"));
    key(Qt::Key_Space);
    EXPECT_EQ(events().get_end_date(), (Date{30, 3, 2025}));
}

TEST_F(ReportsPageTest, PickingK513xSetsTheTypeAndBuildsTheTable) {
    start();
    choose({"Anna Nowak"});
    ASSERT_TRUE(wait_until([&] { return shown_workers() == std::vector<std::string>{"Anna Nowak"}; }));
    click(named("device_type_combo"));
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(wait_until([&] { return (entry = captioned("MenuItem", "K513x")) != nullptr; }));
    click(entry);
    EXPECT_EQ(events().get_device_type_filter(), 513);
    ASSERT_TRUE(wait_until([&] { return shown_workers().empty(); })) << "Anna has no 513 events";
    EXPECT_EQ(item("device_type_combo")->property("currentText").toString(), "K513x");

    click(named("report_type_combo"));
    ASSERT_TRUE(wait_until([&] { return (entry = captioned("MenuItem", "Szczegółowy")) != nullptr; }));
    click(entry);
    EXPECT_EQ(reports().get_report_kind_index(), 1);
    EXPECT_EQ(item("report_type_combo")->property("currentText").toString(), "Szczegółowy");
}

TEST_F(ReportsPageTest, RangeButtonsSetTheSharedRangeThenCheckTheRecorderType) {
    start();
    choose({"Jan Kowalski"});
    ASSERT_TRUE(wait_until([&] { return events().get_device_type_filter() == 513; }));
    const struct {
        const char* button;
        const char* start;
        const char* end;
        int device_type;
    } cases[] = {
        {"range_current_month_button", "01-04-2025", "30-04-2025", 512},  // no events in April
        {"range_previous_month_button", "01-03-2025", "31-03-2025", 513},
        {"range_all_button", "01-01-2000", "31-12-2099", 513},
    };
    for (const auto& c : cases) {
        click(named(c.button));
        EXPECT_EQ(item("start_date_button")->property("text").toString(), c.start);
        EXPECT_EQ(item("end_date_button")->property("text").toString(), c.end);
        EXPECT_TRUE(wait_until([&] { return events().get_device_type_filter() == c.device_type; })) << c.button;
    }
    app->global<UiSettings>().set_date_format(1);
    EXPECT_EQ(item("start_date_button")->property("text").toString(), "2000-01-01");
    ASSERT_TRUE(wait_until([&] { return read_file(settings_file()).find("\"report_end_year\":2099") != std::string::npos; }));
}

TEST_F(ReportsPageTest, GenerateCellsFollowTheCountAndOneWorkerWritesAFile) {
    start();
    const auto shown = [&](const char* name) { return named(name) != nullptr; };
    // Chosen as the popup's Choose does, so a snapshot arriving meanwhile keeps the count.
    const struct {
        QStringList workers;
        bool single, disabled_combined, separate, combined;
    } cases[] = {{{}, true, true, false, false},
                 {{"Anna Nowak"}, true, true, false, false},
                 {{"Anna Nowak", "Ewa", "Jan Kowalski"}, false, false, true, true}};
    for (const auto& c : cases) {
        choose(c.workers);
        const auto count = c.workers.size();
        ASSERT_EQ(events().get_selected_workers_count(), count);
        EXPECT_EQ(shown("generate_report_button"), c.single) << count;
        EXPECT_EQ(shown("combined_disabled_button"), c.disabled_combined) << count;
        EXPECT_EQ(shown("separate_reports_button"), c.separate) << count;
        EXPECT_EQ(shown("combined_report_button"), c.combined) << count;
        if (c.single) {
            EXPECT_EQ(item("generate_report_button")->isEnabled(), count == 1);
            EXPECT_FALSE(item("combined_disabled_button")->isEnabled());
        }
    }
    // The report-type label stands 50 px right of the second button, once the bar is laid out.
    lay_out();
    QQuickItem* second = item("combined_report_button")->parentItem();
    EXPECT_EQ(item("report_type_label")->x() - (second->x() + second->width()), 50);
    EXPECT_GT(second->x(), 0);

    ScriptedDialogs::Installed dialogs;
    const fs::path target = home() / "out" / "anna.csv";
    dialogs->answers = {target};
    fs::create_directories(home() / "out");
    choose({"Anna Nowak"});
    lay_out();
    click(named("generate_report_button"));
    ASSERT_EQ(dialogs->saves.size(), 1u);
    EXPECT_EQ(dialogs->saves[0].default_name, "AnnaNowak_250301_250331");
    EXPECT_TRUE(wait_until([&] { return read_file(target).find("Anna Nowak") != std::string::npos; }));
}

TEST_F(ReportsPageTest, WideWindowWidensTheNameColumnAndHeightAloneDoesNot) {
    start();
    QQuickItem* name_header = captioned("TableHeaderCell", "Imię i Nazwisko");
    EXPECT_EQ(name_header->width(), 300);
    window->resize(1400, 900);
    EXPECT_TRUE(wait_until([&] { return name_header->width() == 420; }));
    reports().set_reports_col_width(333);  // only a width change raises the handler again
    window->resize(1400, 1000);
    ASSERT_TRUE(wait_until([&] { return window->contentItem()->height() == 1000; }));
    ASSERT_TRUE(queued_work_done());  // the page's deferred watch of the width has had its turn
    EXPECT_EQ(name_header->width(), 333);
    EXPECT_EQ(item("measuring_strip")->height(), 0);
}

TEST_F(ReportsPageTest, AtTheSmallestWindowTheHeaderFollowsTheRowsSideways) {
    start();
    choose({"Jan Kowalski", "Ewa"});
    ASSERT_TRUE(wait_until([&] { return shown_workers().size() == 3 && shown_cell("Ewa") != nullptr; }));
    auto* table = page->property("table").value<QQuickItem*>();
    auto* list = table->property("list").value<QQuickItem*>();
    EXPECT_LT(table->width(), 1155) << "narrower than its columns";
    QObject* sideways = nullptr;
    for (QObject* o : list->findChildren<QObject*>())
        if (o->inherits("QQuickScrollBar") && o->property("orientation").toInt() == Qt::Horizontal) sideways = o;
    ASSERT_NE(sideways, nullptr);
    EXPECT_EQ(sideways->property("policy").toInt(), 2) << "ScrollBar.AlwaysOn: the rest of the columns is found";
    list->setProperty("contentX", 80);
    lay_out();
    const auto scene_x = [](QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).x(); };
    QQuickItem* end_title = captioned("TableHeaderCell", "Czas zakończenia");
    QQuickItem* end_cell = nullptr;
    for (const auto& row : reports().get_report_rows().rows())
        if (row.worker == "Ewa") end_cell = shown_cell(QString::fromStdString(row.end_text));
    ASSERT_NE(end_cell, nullptr);
    EXPECT_EQ(scene_x(end_title), scene_x(end_cell)) << "the title stays over its column";

    // The notes title ends in "…" within the part of its column in view, and shows whole once
    // its column is scrolled into view.
    QQuickItem* notes = nullptr;
    for (QObject* o : of_type("TableHeaderCell"))
        if (auto* cell = qobject_cast<QQuickItem*>(o); table->isAncestorOf(cell) && cell->property("text") == "Uwagi") notes = cell;
    ASSERT_NE(notes, nullptr);
    QQuickItem* notes_text = notes->childItems().at(1);
    const auto table_right = [&] { return scene_x(table) + table->width(); };
    list->setProperty("contentX", 0);
    lay_out();
    EXPECT_LE(scene_x(notes_text) + notes_text->width(), table_right() - 12);
    EXPECT_TRUE(notes_text->property("truncated").toBool());
    list->setProperty("contentX", table->property("content_width").toReal() - table->width());
    lay_out();
    EXPECT_EQ(notes_text->width(), 170 - 24);
    EXPECT_FALSE(notes_text->property("truncated").toBool());

    // Tab onto the notes title scrolls its column into view.
    list->setProperty("contentX", 0);
    for (QObject* o : of_type("TableHeaderCell"))
        if (auto* cell = qobject_cast<QQuickItem*>(o); table->isAncestorOf(cell) && cell->property("text") == "Rodzaj")
            cell->forceActiveFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    ASSERT_TRUE(notes->hasActiveFocus());
    lay_out();
    EXPECT_NEAR(scene_x(notes) + notes->width(), table_right(), 0.5);
    EXPECT_FALSE(notes_text->property("truncated").toBool());

    // On to the rows: the table shows its first column again, the names whole.
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_control(), "table_keys");
    EXPECT_TRUE(wait_until([&] { return list->property("contentX").toReal() == 0; }));
    lay_out();
    EXPECT_NEAR(scene_x(captioned("TableHeaderCell", "Imię i Nazwisko")), scene_x(table), 0.5);
}

class WorkersFieldColours : public ReportsWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(WorkersFieldColours, FollowTheCountAndTheScheme) {
    const bool dark = GetParam();
    start(dark ? "dark" : "light");
    QQuickItem* field = named("workers_field");
    const auto colour = [&](const char* property) {
        return property == std::string("border") ? field->property("border").value<QObject*>()->property("color").value<QColor>()
                                                 : field->property(property).value<QColor>();
    };
    const auto settled = [&](QColor expected) { return wait_until([&] { return colour("color") == expected; }); };
    EXPECT_TRUE(settled(QColor(dark ? "#6E2B22" : "#F1B9B0")));
    EXPECT_EQ(colour("border"), QColor(dark ? "#B5483A" : "#C0392B"));

    events().set_selected_workers({1, 0, 0});  // the flags a later snapshot counts again
    events().set_selected_workers_text("Bartłomiej Grzegorz Brzęczyszczykiewicz");
    events().set_selected_workers_count(1);
    EXPECT_EQ(field->property("text").toString(), "Bartłomiej Grzegorz Brzęczy… ▼");
    const QColor control = dark ? QColor(255, 255, 255, 0x0F) : QColor(255, 255, 255, 0xB3);
    EXPECT_TRUE(settled(control));
    EXPECT_EQ(colour("border"), QColor(dark ? "#9E9E9E" : "#000000"));
    QTest::mouseMove(window, QPoint(5, 5));
    QTest::mouseMove(window, centre_in_scene(field).toPoint());
    EXPECT_TRUE(settled(control.darker(108))) << "hovered";
    events().set_selected_workers_count(12);
    EXPECT_EQ(field->property("text").toString(), "Wybrano 12 pracowników ▼");
}

INSTANTIATE_TEST_SUITE_P(Schemes, WorkersFieldColours, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

}  // namespace
}  // namespace quorv::test
