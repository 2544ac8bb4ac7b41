// The settings view in the real window under offscreen: its tab frame, the save and language
// handlers, and the work-time, company and display tabs, driven by pointer and keys against the
// real database worker; what they store is read back from settings.json.
#include "settings_window.h"

#include "contract/shared_globals.h"
#include "controller/report_request.h"
#include "controller/settings_handlers.h"
#include "controller/worker_handlers.h"
#include "settings/settings_store.h"
#include "support/polish_locale.h"
#include "support/read_file.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;

bool wait_until(const std::function<bool()>& done) { return test::settings_wait(done); }

// One edit of a work-time tab field: what settings.json then holds and whether its frame is orange.
struct NumberEdit {
    const char* field;
    const char* text;
    bool paste;
    std::function<std::string(const Settings&)> stored;
    std::string expected;
    bool orange;
};
const auto work = [](const Settings& s) { return s.work_time; };
const auto brk = [](const Settings& s) { return std::to_string(s.break_time); };
const auto rest = [](const Settings& s) { return std::to_string(s.min_break_time); };
const auto warn = [](const Settings& s) { return std::to_string(s.max_break_warning); };

struct SettingsPageTest : test::SettingsWindow {
    void SetUp() override {
        test::SettingsWindow::SetUp();
        // A small second language.
        add_languages(R"({"language_name":"Xx","tab_system":"Sys","tab_worktime":"Work","tab_reports":"Firm","tab_display":"View",)"
                      R"("section_breaks":"","section_reporting":"Reporting","lbl_no":"N"})");
    }
    void start(const std::string& seed_sql = {}) {
        test::SettingsWindow::start(seed_sql, [](const controller::HandlerContext& context) {
            controller::register_settings_handlers(context);
            controller::register_worker_handlers(context);
        });
    }
    // The line edit of a number field.
    QQuickItem* edit_of(const char* field) {
        QQuickItem* frame = named(field);
        return frame ? qvariant_cast<QQuickItem*>(frame->property("field")) : nullptr;
    }
    void replace_text(QQuickItem* edit, const QString& text, bool paste) {
        ASSERT_NE(edit, nullptr);
        click(edit);
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Backspace);
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            key(Qt::Key_V, Qt::ControlModifier);
        } else {
            type(text);
        }
    }
    QColor border_of(const char* field) { return item(field)->property("border_color").value<QColor>(); }
    // Types `keys` one key at a time, each with its own key code, as a keyboard does.
    void type_keys(const char* keys) {
        for (const char* k = keys; *k; ++k) QTest::keyClick(app->window(), *k);
    }
    QString field_text(const char* field) { return edit_of(field)->property("text").toString(); }
    // The reason shown beside a field, "" while none is.
    std::string reason_of(const char* field) {
        QQuickItem* reason = item(field)->findChild<QQuickItem*>("refusal_reason");
        return reason && reason->isVisible() ? reason->property("text").toString().toStdString() : "";
    }
    // The daily limit takes a typed decimal point or comma and stores the number with a point; a
    // second separator is refused with the outline and changes nothing.
    void expect_typed_daily_limits() {
        start();
        open_tab("Czas pracy");
        for (const char* typed : {"7,5", "7.5"}) {
            SCOPED_TRACE(typed);
            replace_text(edit_of("work_time_field"), {}, false);
            type_keys(typed);
            EXPECT_EQ(field_text("work_time_field"), typed);
            EXPECT_EQ(load_settings().work_time, "7.5");
            EXPECT_EQ(border_of("work_time_field"), QColor(Qt::transparent));
            type_keys(",");
            type_keys(".");
            EXPECT_EQ(field_text("work_time_field"), typed);
            EXPECT_EQ(load_settings().work_time, "7.5");
            EXPECT_EQ(border_of("work_time_field"), QColor("#FF5722"));
            key(Qt::Key_Tab);  // leaving the field ends the outline
            EXPECT_EQ(border_of("work_time_field"), QColor(Qt::transparent));
        }
    }
    // Each edit is left by Tab: a whole-number field stores only then.
    void expect_edits(const std::vector<NumberEdit>& edits) {
        for (const NumberEdit& e : edits) {
            SCOPED_TRACE(std::string(e.field) + " " + e.text);
            replace_text(edit_of(e.field), e.text, e.paste);
            key(Qt::Key_Tab);
            EXPECT_EQ(e.stored(load_settings()), e.expected);
            EXPECT_EQ(border_of(e.field), e.orange ? QColor("#FF5722") : QColor(Qt::transparent));
        }
    }
};

TEST_F(SettingsPageTest, TabsShowOneAreaAndKeepTheirStateAcrossPages) {
    start();
    QQuickItem* column = named("settings_column");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->width(), 780);
    EXPECT_EQ(column->mapToItem(column->parentItem(), QPointF(0, 0)).x(), 0);
    EXPECT_TRUE(item("system_area")->isVisible());
    EXPECT_EQ(named("company_area"), nullptr);

    open_tab("Raporty");
    ASSERT_NE(named("company_area"), nullptr);
    EXPECT_EQ(named("system_area"), nullptr);
    QQuickItem* name_field = child_of("company_name_row", 1);
    click(name_field);
    type("Firma");
    app->navigate(0);
    app->navigate(5);
    EXPECT_NE(named("company_area"), nullptr) << "the chosen tab survives a trip to another page";
    EXPECT_EQ(name_field->property("text").toString(), "Firma");
    EXPECT_EQ(load_settings().company_name, "Firma");
    // Every area is as large as its view: nothing scrolls.
    QQuickItem* area = named("company_area");
    EXPECT_EQ(area->property("contentHeight").toReal(), area->property("availableHeight").toReal());
}

TEST_F(SettingsPageTest, LanguageChangeRecaptionsKeepsTheTabAndStoresTheCode) {
    start();
    open_tab("Czas pracy");
    // A language added after start-up does not change what an index means.
    write(lang_folder() / "aa.json", R"({"language_name":"Aa"})");
    settings().set_count_break(false);
    settings().invoke_change_language(1);
    EXPECT_EQ(item("count_break_combo")->property("displayText").toString(), "N") << "new entries, the same choice";
    EXPECT_NE(tab_button("Work"), nullptr);
    EXPECT_NE(tab_button("Sys"), nullptr);
    EXPECT_NE(named("worktime_area"), nullptr) << "the current tab stays";
    EXPECT_EQ(load_settings().language, "xx");
    EXPECT_EQ(settings().get_language_index(), 1);
    // The breaks header is gone: the frame starts 5 px below its column's top.
    QQuickItem* section = named("breaks_section");
    QQuickItem* frame = nullptr;
    for (QQuickItem* child : section->childItems())
        if (child->objectName() == "settings_frame") frame = child;
    ASSERT_NE(frame, nullptr);
    lay_out();
    EXPECT_EQ(frame->y(), 0);
    EXPECT_NEAR(section->y(), 5, 0.5);

    for (int index : {-1, 2}) {
        settings().invoke_change_language(index);
        EXPECT_EQ(load_settings().language, "pl") << index;
    }
    EXPECT_NE(tab_button("Czas pracy"), nullptr);
    EXPECT_FALSE(log.contains("SetNameOrder"));
}

TEST_F(SettingsPageTest, SaveCleansTheCompanyTextsAndKeepsTheRestOfTheFile) {
    Settings stored;
    stored.window_width = 1500;
    stored.window_height = 1000;
    stored.last_dirs["export_db"] = "/data";
    stored.last_auto_backup_date = "2026-01-02";
    stored.report_start_year = 2026;
    stored.identifier_type = 1;
    ASSERT_FALSE(save_settings(stored));
    start();
    open_tab("Raporty");
    QQuickItem* name_field = child_of("company_name_row", 1);
    click(name_field);
    type("Firma <Test>; sp. z o.o.");
    EXPECT_EQ(name_field->property("text").toString(), "Firma Test sp. z o.o.");
    QQuickItem* address = child_of("company_addr_row", 1);
    click(address);
    type("ul. Polna 5/7; 90-001 Łódź");
    EXPECT_EQ(address->property("text").toString(), "ul. Polna 5/7 90-001 Łódź");
    QQuickItem* tin = child_of("company_tin_row", 1);
    click(tin);
    type("PL 123-456-78-90");
    EXPECT_EQ(tin->property("text").toString(), "1234567890");
    click(name_field);
    key(Qt::Key_End);
    type(" " + QString(50, QChar(u'ż')));
    EXPECT_EQ(name_field->property("text").toString().size(), 48);

    const Settings now = load_settings();
    EXPECT_EQ(now.company_name, (QString("Firma Test sp. z o.o. ") + QString(26, QChar(u'ż'))).toStdString());
    EXPECT_EQ(now.company_addr, "ul. Polna 5/7 90-001 Łódź");
    EXPECT_EQ(now.company_tin, "1234567890");
    EXPECT_EQ(now.window_width, 1500);
    EXPECT_EQ(now.last_dirs.at("export_db"), "/data");
    EXPECT_EQ(now.last_auto_backup_date, "2026-01-02");
    EXPECT_EQ(now.report_start_year, 2026);

    // Geometry: fields from x 250, W - 294 wide.
    QQuickItem* tab = named("company_area");
    const qreal w = tab->width();
    EXPECT_NEAR(name_field->mapToItem(named("company_name_row"), QPointF(0, 0)).x(), 250, 0.5);
    EXPECT_NEAR(name_field->width(), w - 294, 0.5);
}

TEST_F(SettingsPageTest, WorkTimeFieldsStoreWhatIsTypedOrPastedAndFlagTheirOwnFrame) {
    start();
    open_tab("Czas pracy");
    expect_edits({
        {"break_time_field", "181", false, brk, "181", true},
        {"break_time_field", "45", false, brk, "45", false},
        {"work_time_field", "24", false, work, "24", true},
        {"work_time_field", "8.5", true, work, "8.5", false},
        {"work_time_field", "8,5", true, work, "8.5", false},
        // No number and a number the report cannot count are refused: the 8.5 in force stays.
        {"work_time_field", " 8", true, work, "8.5", false},
        {"work_time_field", "nan", true, work, "8.5", false},
        {"work_time_field", "inf", true, work, "8.5", false},
        {"work_time_field", "1e1", true, work, "10", false},
        {"work_time_field", "-0.5", true, work, "-0.5", true},
        {"max_break_warning_field", "99999999999", false, warn, "120", false},  // refused, not cut to 2147483647
        {"max_break_warning_field", "2147483647", false, warn, "2147483647", false},
        {"min_break_time_field", "235e-1", true, rest, "11", false},  // 23.5: refused, not cut to 23
        {"min_break_time_field", "24e0", true, rest, "24", true},
        {"min_break_time_field", "-5", true, rest, "-5", true},
        {"min_break_time_field", "11", false, rest, "11", false},
        {"min_break_time_field", "2.5", true, rest, "11", false},  // refused, not cut to 2: the 11 in force stays
        {"min_break_time_field", "9", false, rest, "9", false},
    });
    // One flag per field: the work time's frame is still orange from "-0.5".
    EXPECT_EQ(border_of("work_time_field"), QColor("#FF5722"));
    EXPECT_EQ(border_of("break_time_field"), QColor(Qt::transparent));

    // A typed letter or minus sign is refused.
    replace_text(edit_of("break_time_field"), "1a-5", false);
    EXPECT_EQ(edit_of("break_time_field")->property("text").toString(), "15");
    key(Qt::Key_Return);
    EXPECT_EQ(load_settings().break_time, 15);
    // Delete, with the text U+007F that a desktop keyboard gives it, takes the character after the cursor.
    key(Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, app->window(), Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    EXPECT_EQ(edit_of("break_time_field")->property("text").toString(), "5");
    key(Qt::Key_Return);
    EXPECT_EQ(load_settings().break_time, 5);

    // "Nie": the field is disabled and shows the 0 that is stored with the choice.
    replace_text(edit_of("break_time_field"), "500", false);
    pick("count_break_combo", "Nie");
    EXPECT_FALSE(edit_of("break_time_field")->isEnabled());
    EXPECT_EQ(edit_of("break_time_field")->property("text").toString(), "0");
    EXPECT_EQ(border_of("break_time_field"), QColor(Qt::transparent));
    const Settings after = load_settings();
    EXPECT_FALSE(after.count_break);
    EXPECT_EQ(after.break_time, 0);

    // Rows at y 7, 47, 87 of their frame, controls at x 370.
    QQuickItem* row = item("work_time_field")->parentItem()->parentItem();
    QQuickItem* frame = row->parentItem()->parentItem();
    EXPECT_EQ(frame->objectName(), "settings_frame");
    EXPECT_NEAR(row->mapToItem(frame, QPointF(0, 0)).y(), 7, 0.5);
    EXPECT_NEAR(item("min_break_time_field")->parentItem()->parentItem()->mapToItem(frame, QPointF(0, 0)).y(), 87, 0.5);
    EXPECT_EQ(frame->height(), 124);
    EXPECT_NEAR(item("work_time_field")->mapToItem(row, QPointF(0, 0)).x(), 370, 0.5);
}

TEST_F(SettingsPageTest, TheDailyLimitTakesATypedDecimalPointOrCommaInTheCLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    expect_typed_daily_limits();
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(SettingsPageTest, TheDailyLimitTakesATypedDecimalPointOrCommaUnderAPolishDesktopLocale) {
    test::PolishLocale polish;
    if (polish.localedef_missing()) GTEST_SKIP() << "localedef is missing: pl_PL.UTF-8 cannot be generated";
    ASSERT_TRUE(polish.active()) << "pl_PL.UTF-8 could not be set";
    expect_typed_daily_limits();
}

// A Polish desktop's locale writes a decimal comma; the fields still read a decimal point.
TEST_F(SettingsPageTest, WorkTimeFieldsReadTheDecimalPointUnderAPolishDesktopLocale) {
    test::PolishLocale polish;
    if (polish.localedef_missing()) GTEST_SKIP() << "localedef is missing: pl_PL.UTF-8 cannot be generated";
    ASSERT_TRUE(polish.active()) << "pl_PL.UTF-8 could not be set";
    start();
    open_tab("Czas pracy");
    expect_edits({
        {"work_time_field", "7.5", true, work, "7.5", false},
        {"work_time_field", "2.5e1", true, work, "25", true},
        {"work_time_field", "8,5", true, work, "8.5", false},
        {"min_break_time_field", "24e0", true, rest, "24", true},
        {"max_break_warning_field", "9e1", true, warn, "90", false},
    });
}

// The daily limit stores every number typed, key by key; an emptied field and a number whose hours
// the reports cannot count in seconds are refused with their reason: the limit in force stays stored
// and comes back when the field is left.
TEST_F(SettingsPageTest, TheDailyLimitKeepsTheLimitInForceForAnEmptiedFieldOrANumberTheReportsCannotCount) {
    test::PolishLocale polish;
    if (polish.localedef_missing()) GTEST_SKIP() << "localedef is missing: pl_PL.UTF-8 cannot be generated";
    ASSERT_TRUE(polish.active()) << "pl_PL.UTF-8 could not be set";
    start();
    open_tab("Czas pracy");
    const struct {
        const char* typed;
        const char* stored;  // after the last key and after Tab
        const char* reason;  // beside the field after the last key
        const char* shown;   // after Tab
    } entries[] = {
        {"", "8", "Wpisz liczbę", "8"},
        {"7,5", "7.5", "", "7,5"},
        {",", "7.5", "Wpisz liczbę", "7.5"},
        {"2562047788015215", "2562047788015215", "", "2562047788015215"},
        // The sixteenth digit is refused; the fifteen before it are the limit in force.
        {"9999999999999999", "999999999999999", "Liczba poza zakresem", "999999999999999"},
        {"", "999999999999999", "Wpisz liczbę", "999999999999999"},
        {"0", "0", "", "0"},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(std::string("'") + e.typed + "'");
        const std::string in_force = load_settings().work_time;
        replace_text(edit_of("work_time_field"), {}, false);
        EXPECT_EQ(field_text("work_time_field"), "");
        EXPECT_EQ(load_settings().work_time, in_force) << "emptied";
        type_keys(e.typed);
        EXPECT_EQ(load_settings().work_time, e.stored);
        EXPECT_EQ(reason_of("work_time_field"), e.reason);
        key(Qt::Key_Tab);
        EXPECT_EQ(load_settings().work_time, e.stored);
        EXPECT_EQ(field_text("work_time_field"), e.shown);
        EXPECT_EQ(reason_of("work_time_field"), "");
    }
}

// A limit the field cannot take when typed ("8h", as an older file holds it) shows as it is stored,
// unrefused, and is counted; an edit the user then leaves brings it back the same.
TEST_F(SettingsPageTest, AStoredDailyLimitTheFieldWouldRefuseIsShownAsItStandsWithoutARefusal) {
    Settings stored;
    stored.work_time = "8h";
    ASSERT_FALSE(save_settings(stored));
    start();
    open_tab("Czas pracy");
    EXPECT_EQ(field_text("work_time_field"), "8h");
    EXPECT_EQ(reason_of("work_time_field"), "");
    EXPECT_EQ(border_of("work_time_field"), QColor(Qt::transparent));
    EXPECT_EQ(controller::report_request(app->globals()).work_limit, std::chrono::hours(8));

    replace_text(edit_of("work_time_field"), {}, false);
    EXPECT_EQ(reason_of("work_time_field"), "Wpisz liczbę");
    key(Qt::Key_Tab);
    EXPECT_EQ(field_text("work_time_field"), "8h");
    EXPECT_EQ(reason_of("work_time_field"), "");
    EXPECT_EQ(border_of("work_time_field"), QColor(Qt::transparent));
    EXPECT_EQ(load_settings().work_time, "8h");

    // A digit typed after it and taken back leaves the value in force as it was.
    click(edit_of("work_time_field"));
    key(Qt::Key_End);
    type_keys("5");
    EXPECT_EQ(reason_of("work_time_field"), "Wpisz liczbę");
    key(Qt::Key_Backspace);
    EXPECT_EQ(field_text("work_time_field"), "8h");
    EXPECT_EQ(reason_of("work_time_field"), "");
    key(Qt::Key_Tab);
    EXPECT_EQ(load_settings().work_time, "8h");
}

TEST_F(SettingsPageTest, DisplayChoicesReachTheNamesAndTheDates) {
    start("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', '', '');"
          "INSERT INTO cards (token, worker_id) VALUES ('00000000A1', 1);"
          "INSERT INTO devices (mac, model_number, connection) VALUES ('24:0A:C4:12:34:56', 513, 2);"
          "INSERT INTO events (occurred_at, event_type, event_marker, event_source, worker_id, card_id, device_id) "
          "VALUES ('2024-02-29T08:05:00Z', 'RFID', 'Start', 'USB', 1, 1, 1);");
    ASSERT_TRUE(wait_until([&] { return settings().get_last_event_text() == "CZ   29-02-2024   08:05"; }))
        << settings().get_last_event_text().toStdString();
    open_tab("Wyświetlanie");
    pick("name_order_combo", "nazwisko + imię(imiona)");
    EXPECT_EQ(load_settings().name_order, 1);
    EXPECT_TRUE(wait_until([&] {
        const auto& rows = app->global<UiWorkers>().get_all_workers().rows();
        return !rows.empty() && rows.front().full_name == "Kowalski Jan";
    }));
    pick("date_format_combo", "RRRR-MM-DD");
    EXPECT_EQ(load_settings().date_format, 1);
    EXPECT_EQ(db::date_format(), 1u);
    EXPECT_TRUE(wait_until([&] { return settings().get_last_event_text() == "CZ   2024-02-29   08:05"; }))
        << settings().get_last_event_text().toStdString();

    // Picking the shown entry saves again.
    const auto before = fs::last_write_time(settings_file()) - std::chrono::seconds(1);
    fs::last_write_time(settings_file(), before);  // a write shows however soon it follows
    pick("date_format_combo", "RRRR-MM-DD");
    EXPECT_GT(fs::last_write_time(settings_file()), before);

    // The 2 px and 10 px gaps under the headers; frames 44 high.
    for (const auto& [section, gap] : {std::pair{"worker_identity_section", 2.0}, std::pair{"date_format_section", 10.0}}) {
        QQuickItem* s = named(section);
        QQuickItem* header = s->childItems().at(0);
        QQuickItem* frame = s->childItems().at(1);
        EXPECT_NEAR(frame->y() - (header->y() + header->height()), gap, 0.5) << section;
        EXPECT_EQ(frame->height(), 44) << section;
    }
}

TEST_F(SettingsPageTest, FailedWriteAndFailedSendAreLogged) {
    start();
    ASSERT_FALSE(save_settings(load_settings()));
    fs::permissions(settings_file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    static_cast<void>(db.send(db::cmd::Shutdown{}));
    db_thread->wait(5000);
    db_thread = nullptr;
    settings().invoke_save_settings();
    EXPECT_TRUE(log.contains("[ERROR] Błąd zapisu ustawień: "));
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania SetNameOrder: "));
    fs::permissions(settings_file(), fs::perms::owner_all);
}

}  // namespace
}  // namespace quorv
