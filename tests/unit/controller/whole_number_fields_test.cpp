// The whole-number fields of "Czas pracy" in the real window under a Polish desktop's locale, typed
// key by key: what settings.json holds after every key and once the edit is left (Tab, Return, a
// page change, the window closing), what the reports then count, and what a new window shows.
#include "settings_window.h"

#include "contract/shared_globals.h"
#include "controller/close_handlers.h"
#include "controller/event_handlers.h"
#include "controller/report_handlers.h"
#include "controller/settings_handlers.h"
#include "settings/settings_store.h"
#include "support/polish_locale.h"
#include "support/read_file.h"
#include "support/scripted_dialogs.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace quorv::test {
namespace {

// Jan Kowalski's day: 08:00 to 16:00 with a break of 20 minutes from 12:00.
const char* const kWorkday =
    "INSERT INTO workers (first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', '', '');"
    "INSERT INTO cards (token, worker_id) VALUES ('111', 1);"
    "INSERT INTO devices (mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:01', 'Hala', 513, 2);"
    "INSERT INTO events (card_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES"
    " (1, 1, '2025-03-03T08:00:00Z', 'RFID', 'Start', 'USB'), (1, 1, '2025-03-03T12:00:00Z', 'RFID', 'Break', 'USB'),"
    " (1, 1, '2025-03-03T12:20:00Z', 'RFID', 'Start', 'USB'), (1, 1, '2025-03-03T16:00:00Z', 'RFID', 'Stop', 'USB');";

// A whole-number field, the member of settings.json it edits and the value above which a stored
// value outlines the field.
struct WholeNumberField {
    const char* name;
    std::function<int(const Settings&)> stored;
    int flagged_above = std::numeric_limits<int>::max();
};
const WholeNumberField kBreakTime{"break_time_field", [](const Settings& s) { return s.break_time; }, 180};
const WholeNumberField kBreakWarning{"max_break_warning_field", [](const Settings& s) { return s.max_break_warning; }};
const WholeNumberField kRestTime{"min_break_time_field", [](const Settings& s) { return s.min_break_time; }, 23};

struct WholeNumberFieldsTest : SettingsWindow {
    PolishLocale polish;
    ScriptedDialogs::Installed dialogs;
    bool seeded = false;

    void SetUp() override {
        SettingsWindow::SetUp();
        if (polish.localedef_missing()) GTEST_SKIP() << "localedef is missing: pl_PL.UTF-8 cannot be generated";
        ASSERT_TRUE(polish.active()) << "pl_PL.UTF-8 could not be set";
        ASSERT_NO_FATAL_FAILURE(add_languages(R"({"language_name":"Xx"})"));
    }
    // A new window over the same folder, on the work-time tab.
    void open_window() {
        SettingsWindow::start(std::exchange(seeded, true) ? "" : kWorkday, [](const controller::HandlerContext& context) {
            controller::register_settings_handlers(context);
            controller::register_report_handlers(context);
            controller::register_event_handlers(context);
            controller::register_close_handlers(context);
        });
        if (HasFatalFailure()) return;
        app->global<UiEvents>().set_start_date({1, 3, 2025});
        app->global<UiEvents>().set_end_date({31, 3, 2025});
        ASSERT_NO_FATAL_FAILURE(open_tab("Czas pracy"));
    }
    QQuickItem* edit_of(const WholeNumberField& f) { return part_of(f.name, "field"); }
    QString shown(const WholeNumberField& f) { return edit_of(f)->property("text").toString(); }
    bool outlined(const WholeNumberField& f) {
        return item(f.name)->property("border_color").value<QColor>() != QColor(Qt::transparent);
    }
    // The reason shown beside the field, "" while none is.
    std::string reason_of(const WholeNumberField& f) {
        QQuickItem* reason = item(f.name)->findChild<QQuickItem*>("refusal_reason");
        return reason && reason->isVisible() ? reason->property("text").toString().toStdString() : "";
    }
    // Selects the field's text by the pointer and the keys.
    void select_all_of(const WholeNumberField& f) {
        click(edit_of(f));
        key(Qt::Key_A, Qt::ControlModifier);
    }
    // Each key on its own, with its key code, as a keyboard does, over the selected text; no keys
    // is Delete, with the text U+007F a desktop keyboard gives it. settings.json keeps `in_force`
    // after every key.
    void type_keys(const WholeNumberField& f, const std::string& keys, int in_force) {
        if (keys.empty()) {
            QTest::sendKeyEvent(QTest::Click, app->window(), Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
            EXPECT_EQ(shown(f), "");
            EXPECT_EQ(f.stored(load_settings()), in_force) << "after Delete";
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            QTest::keyClick(app->window(), keys[i]);
            EXPECT_EQ(shown(f), QString::fromStdString(keys.substr(0, i + 1)));
            EXPECT_EQ(f.stored(load_settings()), in_force) << "after typing " << keys.substr(0, i + 1);
        }
    }
    // Leaves the settings page for Raporty, types a digit there and comes back.
    void change_page() {
        click(named("nav_reports"));
        ASSERT_EQ(app->get_current_page(), 4);
        QTest::keyClick(app->window(), '7');  // reaches no field of the hidden page
        click(named("nav_settings"));
        ASSERT_EQ(app->get_current_page(), 5);
    }
};

const char* const kWholeOnly = "Tylko liczby całkowite";
const char* const kEnterNumber = "Wpisz liczbę";
const char* const kOutOfRange = "Liczba poza zakresem";

// A text with a separator never stores the digits typed before it, an emptied field never stores 0
// and a number beyond the member's 32 bits is never cut to its limit: the value in force stays
// stored until the edit is left, and a refused text left in the field goes back to it. A whole
// number is stored once it is left, by Tab, Return or a page change.
TEST_F(WholeNumberFieldsTest, TypedKeyByKeyAFieldStoresOnlyAWholeNumberItIsLeftWith) {
    ASSERT_NO_FATAL_FAILURE(open_window());
    const struct {
        const char* typed;
        const char* left_by;
        const char* reason;  // "" when the text is taken
    } entries[] = {
        {"1,5", "Tab", kWholeOnly},
        {"2.5", "Return", kWholeOnly},
        {"12", "Tab", ""},
        {"20", "Return", ""},
        {"7,5", "page", kWholeOnly},
        {"9", "page", ""},
        {"", "Tab", kEnterNumber},
        {"", "Return", kEnterNumber},
        {"", "page", kEnterNumber},
        {"999999999999", "Tab", kOutOfRange},
        {"2147483648", "Return", kOutOfRange},
        {"2147483647", "page", ""},
        {"", "Tab", kEnterNumber},
        {"0", "Tab", ""},
        {"", "Return", kEnterNumber},
        {"7", "Return", ""},
    };
    for (const WholeNumberField& f : {kBreakTime, kBreakWarning, kRestTime}) {
        int in_force = f.stored(load_settings());
        for (const auto& e : entries) {
            SCOPED_TRACE(std::string(f.name) + " '" + e.typed + "', left by " + e.left_by);
            const bool taken = *e.reason == '\0';
            select_all_of(f);
            type_keys(f, e.typed, in_force);
            EXPECT_EQ(outlined(f), !taken || in_force > f.flagged_above);
            EXPECT_EQ(reason_of(f), e.reason);

            const std::string left_by = e.left_by;
            if (left_by == "Tab") key(Qt::Key_Tab);
            if (left_by == "Return") key(Qt::Key_Return);
            if (left_by == "page") {
                ASSERT_NO_FATAL_FAILURE(change_page());
            }
            if (taken) in_force = std::stoi(e.typed);
            EXPECT_EQ(f.stored(load_settings()), in_force);
            EXPECT_EQ(shown(f), QString::number(in_force));
            EXPECT_EQ(outlined(f), in_force > f.flagged_above);
            EXPECT_EQ(reason_of(f), "");
        }
    }
}

// The report counts the break and warns of breaks above the warning in force (10 minutes here), not
// of a text refused: the 1 typed before a comma, an emptied field's 0, a number cut to 2147483647.
// The largest whole number taken counts Jan's whole break of 20 minutes and warns of none.
TEST_F(WholeNumberFieldsTest, TheReportCountsTheValuesInForceWhileATextIsRefused) {
    Settings chosen = load_settings();
    chosen.report_selected_worker_ids = {1};
    chosen.max_break_warning = 10;
    ASSERT_EQ(save_settings(chosen), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(open_window());
    const std::string warned = "Ostrzeżenie: czas przerwy przekroczył 20min";
    const struct {
        const WholeNumberField& field;
        const char* typed;
        const char* day;  // the day's line: start, end, work, breaks, remote, total
        bool warns;
    } cases[] = {
        {kBreakTime, "1,5", "03-03-2025 08:00;03-03-2025 16:00;07:40;00:20;00:00;07:55;", true},
        {kBreakTime, "", "03-03-2025 08:00;03-03-2025 16:00;07:40;00:20;00:00;07:55;", true},
        {kBreakTime, "999999999999", "03-03-2025 08:00;03-03-2025 16:00;07:40;00:20;00:00;07:55;", true},
        {kBreakWarning, "", "03-03-2025 08:00;03-03-2025 16:00;07:40;00:20;00:00;07:55;", true},
        {kBreakWarning, "999999999999", "03-03-2025 08:00;03-03-2025 16:00;07:40;00:20;00:00;07:55;", true},
        {kBreakTime, "2147483647", "03-03-2025 08:00;03-03-2025 16:00;07:40;00:20;00:00;08:00;", true},
        {kBreakWarning, "2147483647", "03-03-2025 08:00;03-03-2025 16:00;07:40;00:20;00:00;08:00;", false},
    };
    int written_count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field.name) + " '" + c.typed + "'");
        select_all_of(c.field);
        type_keys(c.field, c.typed, c.field.stored(load_settings()));
        key(Qt::Key_Tab);

        click(named("nav_reports"));
        ASSERT_TRUE(settings_wait([&] { return text_of("workers_field") == "Jan Kowalski ▼"; }));
        ASSERT_TRUE(settings_wait([&] { return app->global<UiReports>().get_report_rows().size() == 3; }))
            << "Jan's day in the table";
        const auto written = home() / ("raport-" + std::to_string(++written_count) + ".csv");
        dialogs->answers = {written};
        click(named("generate_report_button"));
        ASSERT_TRUE(settings_wait([&] { return !read_file(written).empty(); }));
        const std::string report = read_file(written);
        EXPECT_NE(report.find(c.day), std::string::npos) << report;
        EXPECT_EQ(report.find(warned) != std::string::npos, c.warns) << report;
        click(named("nav_settings"));
        ASSERT_EQ(app->get_current_page(), 5);
    }
}

// Closing the window leaves the edit: a whole number typed is stored, a refused text (a separator,
// an emptied field, a number beyond 32 bits) is not; the new window shows the value in force.
TEST_F(WholeNumberFieldsTest, ClosingTheWindowStoresAWholeNumberTypedAndANewWindowShowsTheValueInForce) {
    const struct {
        WholeNumberField field;
        const char* typed;
        int stored;
    } cases[] = {
        {kBreakTime, "30", 30},
        {kRestTime, "1,5", 11},
        {kBreakWarning, "90", 90},
        {kBreakTime, "", 30},
        {kBreakWarning, "999999999999", 90},
        {kRestTime, "2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field.name) + " " + c.typed);
        ASSERT_NO_FATAL_FAILURE(open_window());
        const int in_force = c.field.stored(load_settings());
        select_all_of(c.field);
        type_keys(c.field, c.typed, in_force);
        app->window()->close();
        EXPECT_FALSE(app->window()->isVisible());
        EXPECT_EQ(c.field.stored(load_settings()), c.stored);
        close_window();

        ASSERT_NO_FATAL_FAILURE(open_window());
        EXPECT_EQ(shown(c.field), QString::number(c.stored));
        close_window();
    }
}

// A new window shows each stored member to its last digit: the ends of the 32-bit range and a
// negative number beyond single precision, which settings.json may hold.
TEST_F(WholeNumberFieldsTest, ANewWindowShowsEveryStoredWholeNumberToItsLastDigit) {
    Settings stored = load_settings();
    stored.break_time = std::numeric_limits<std::int32_t>::min();
    stored.max_break_warning = std::numeric_limits<std::int32_t>::max();
    stored.min_break_time = -16777217;
    ASSERT_EQ(save_settings(stored), std::nullopt);
    ASSERT_NO_FATAL_FAILURE(open_window());
    EXPECT_EQ(shown(kBreakTime), "-2147483648");
    EXPECT_EQ(shown(kBreakWarning), "2147483647");
    EXPECT_EQ(shown(kRestTime), "-16777217");
}

// Another window taking the keys in the middle of a number leaves the edit as it is: nothing is
// stored of "1" of "15", and the number is stored once it is finished and left.
TEST_F(WholeNumberFieldsTest, AnotherWindowTakingTheKeysMidNumberStoresNothingOfIt) {
    ASSERT_NO_FATAL_FAILURE(open_window());
    for (const WholeNumberField& f : {kBreakTime, kBreakWarning, kRestTime}) {
        SCOPED_TRACE(f.name);
        const int in_force = f.stored(load_settings());
        select_all_of(f);
        type_keys(f, "4", in_force);

        QWindow other;
        other.resize(100, 100);
        other.show();
        other.requestActivate();
        ASSERT_TRUE(settings_wait([&] { return other.isActive() && !app->window()->isActive(); }));
        EXPECT_EQ(f.stored(load_settings()), in_force);
        other.close();
        app->window()->requestActivate();
        ASSERT_TRUE(settings_wait([&] { return app->window()->isActive() && edit_of(f)->hasActiveFocus(); }));

        QTest::keyClick(app->window(), '7');
        EXPECT_EQ(shown(f), "47");
        EXPECT_EQ(f.stored(load_settings()), in_force);
        key(Qt::Key_Tab);
        EXPECT_EQ(f.stored(load_settings()), 47);
    }
}

}  // namespace
}  // namespace quorv::test
