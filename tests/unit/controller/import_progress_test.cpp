// A database import, or a backup's restore, runs behind its progress popup in the real window with
// the real database worker and handlers: from the file's choice to the result nothing pressed on
// the lists from before the import reaches the database, and a change pressed just before it is
// made on the data it was pressed on. An answer to what was pressed before opens no question over
// the import, and a tag read meanwhile is asked about against the imported lists. A close of the
// window waits for the result.
#include "contract/shared_globals.h"
#include "controller/close_handlers.h"
#include "controller/event_dialog_handlers.h"
#include "controller/event_handlers.h"
#include "controller/handler_context.h"
#include "controller/tag_handlers.h"
#include "controller/transfer_handlers.h"
#include "controller/worker_handlers.h"
#include "db/sqlite.h"
#include "support/db_caught_up.h"
#include "support/held_database.h"
#include "support/held_results.h"
#include "support/log_capture.h"
#include "support/page_window.h"
#include "support/queued_work.h"
#include "support/scripted_dialogs.h"
#include "support/told_not_stored.h"
#include "support/user_folders.h"
#include "ui_update/window_poster.h"
#include "ui_update/window_reader_results.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace quorv {
namespace {

namespace fs = std::filesystem;

using Popups = std::vector<std::string>;

bool wait_until(const std::function<bool()>& done, int ms = 10000) { return QTest::qWaitFor(done, ms); }

// Two workers with a tag each and five events of 02-01-2025 on the recorder 513.
constexpr const char* kLiveSeed = R"(
INSERT INTO workers(id, first_name, last_name, position, department) VALUES
  (1, 'Anna', 'Nowak', '', ''), (2, 'Jan', 'Kowalski', '', '');
INSERT INTO cards(token, worker_id) VALUES ('00AA000001', 1), ('00BB000002', 2);
INSERT INTO devices(mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:02', 'Biuro', 513, 2);
INSERT INTO events(id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source) VALUES
  (1, 1, 1, 1, '2025-01-02T08:00:00Z', 'RFID', 'Start', 'USB'),
  (2, 2, 2, 1, '2025-01-02T08:05:00Z', 'RFID', 'Start', 'USB'),
  (3, 1, 1, 1, '2025-01-02T16:00:00Z', 'RFID', 'Stop', 'USB'),
  (4, 2, 2, 1, '2025-01-02T16:05:00Z', 'RFID', 'Stop', 'USB'),
  (5, 1, 1, 1, '2025-01-02T12:00:00Z', 'RFID', 'Break', 'USB');
)";

// Another company's file: its own workers and tags, and `events` events of one worker, one a minute
// from 2024-01-01, whose ids are the live events' ids and more.
std::string chosen_seed(int events) {
    return "INSERT INTO workers(id, first_name, last_name, position, department) VALUES "
           "(1, 'Olga', 'Zając', '', ''), (2, 'Piotr', 'Wrona', '', '');"
           "INSERT INTO cards(token, worker_id) VALUES ('00CC000003', 2), ('00AA000001', 2);"
           "INSERT INTO devices(mac, alias, model_number, connection) VALUES ('AA:00:00:00:00:02', 'Biuro', 513, 2);"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(events) +
           ") INSERT INTO events(id, card_id, worker_id, device_id, occurred_at, event_type, event_marker, event_source)"
           " SELECT i, 1, 2, 1, strftime('%Y-%m-%dT%H:%M:%SZ', '2024-01-01', '+' || i || ' minutes'), 'RFID',"
           " 'Start', 'USB' FROM n;";
}

struct ImportProgress : test::UserFolders, test::PageWindow {
    test::ScriptedDialogs::Installed dialogs;
    test::LogCapture log;
    test::HeldResults results;
    controller::HandlerContext context;

    fs::path documents() const { return home() / "Documents"; }
    fs::path live_database() const { return db::database_path(documents()); }
    UiSettings& settings() { return app->global<UiSettings>(); }
    UiEvents& events() { return app->global<UiEvents>(); }

    // The window on the events page of 02-01-2025 with both workers chosen, every handler behind it;
    // `extra` runs in the live database after its seed.
    void start(const std::string& extra = {}) {
        ASSERT_NO_FATAL_FAILURE(seed_database(documents(), kLiveSeed + extra));
        ASSERT_NO_FATAL_FAILURE(load_window());
        start_db_worker(documents(), [this](PostToUi post) { return results.wrap(std::move(post)); });
        context.db = db;
        context.window = app.get();
        context.log_file = app_folder() / "quorv.log";
        context.documents = documents();
        context.now = [] { return std::chrono::sys_days(std::chrono::year(2025) / 1 / 15); };
        controller::register_worker_handlers(context);
        controller::register_tag_handlers(context);
        controller::register_event_handlers(context);
        controller::register_event_dialog_handlers(context);
        controller::register_transfer_handlers(context);
        controller::register_close_handlers(context);
        ASSERT_NO_FATAL_FAILURE(show_window());
        events().set_start_date({2, 1, 2025});
        events().set_end_date({2, 1, 2025});
        events().set_device_type_filter(513);
        click(named("nav_events"));
        ASSERT_TRUE(wait_until([&] { return events().get_worker_names().size() == 2; }));
        events().set_selected_workers({1, 1});
        events().set_selected_workers_count(2);
        events().invoke_reload_events();
        ASSERT_TRUE(wait_until([&] { return events().get_events().rows().size() == 5; }));
    }
    void TearDown() override {
        results.release();
        close_window();
        test::UserFolders::TearDown();
    }

    // The QML types of the popups open now, the pages' too.
    std::vector<std::string> open_popups() {
        std::vector<std::string> types;
        for (QObject* popup : all([](QObject* o) { return o->inherits("QQuickPopup") && o->property("opened").toBool(); }))
            types.push_back(QString(popup->metaObject()->className()).section("_QML", 0, 0).toStdString());
        return types;
    }
    bool shown(const char* type) {
        for (QObject* o : of_type(type))
            if (o->property("opened").toBool()) return true;
        return false;
    }
    // The import (or the restore) of `chosen` asked for through its options popup.
    void ask_import(const fs::path& chosen, bool restore = false) {
        if (restore)
            settings().invoke_restore_db_open();
        else
            settings().invoke_import_db_open();
        ASSERT_TRUE(shown("ImportDbOptionsPopup"));
        dialogs->answers = {chosen};
        click(named("confirm_button"));
    }
    void select_event(const std::string& id) {
        const auto& rows = events().get_events().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].id == id) {
                events().set_selected_event_index(static_cast<int>(i));
                return;
            }
        FAIL() << "event " << id << " is not listed";
    }
    // Another company's file at `chosen` with `events` events, `extra` run in it after its seed.
    static void make_chosen(const fs::path& chosen, int events, const std::string& extra = {}) {
        fs::create_directories(chosen.parent_path());
        auto conn = db::open_database(chosen);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec(chosen_seed(events) + extra).ok());
    }
    // Hands on the import's held results one by one until `reached` holds.
    bool pass_results_until(const std::function<bool()>& reached) {
        while (!reached()) {
            if (results.waiting() == 0) return false;
            results.pass(1);
            if (!wait_until([&] { return results.all_ran(); })) return false;
        }
        return true;
    }
    void select_tag(const std::string& token) {
        auto& tags = app->global<UiTags>();
        const auto& rows = tags.get_visible_tags().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].tag == token) {
                tags.set_selected_tag_index(static_cast<int>(i));
                return;
            }
        FAIL() << "tag " << token << " is not listed";
    }
    static std::string column(const fs::path& database, const char* sql) {
        auto conn = db::Database::open(database);
        if (!conn) return conn.error().message;
        auto stmt = conn->prepare(sql);
        if (!stmt) return stmt.error().message;
        std::string out;
        for (;;) {
            auto row = stmt->step();
            if (!row || !*row) break;
            out += stmt->text(0) + ";";
        }
        return out;
    }
};

// Every press of the pointer and the keys a user would try on the events page while the import
// runs: the selected row's "Usuń", a double click on each row, keys one by one, the navigation.
void press_everything_beneath(ImportProgress& t) {
    t.click(t.named("delete_button"));
    for (QObject* row : t.of_type("EventsTableRow")) {
        auto* item = qobject_cast<QQuickItem*>(row);
        if (!item->isVisible()) continue;
        QTest::mouseDClick(t.app->window(), Qt::LeftButton, {}, test::QuickDriver::centre_in_scene(item).toPoint());
    }
    t.click(t.named("delete_button"));
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Down, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Escape,
                      Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Up})
        t.key(k);
    t.type("Usuń");
    for (const char* control : {"add_button", "nav_tags", "nav_workers"}) t.click(t.named(control));
}

TEST_F(ImportProgress, HoldsTheWindowFromTheChoiceToTheResultAndAChangePressedBeforeLandsOnTheOldData) {
    ASSERT_NO_FATAL_FAILURE(start());
    const fs::path chosen = home() / "in" / "inna-firma.db";
    constexpr int chosen_events = 40'000;  // a copy of many steps, each told
    {
        fs::create_directories(chosen.parent_path());
        auto conn = db::open_database(chosen);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec(chosen_seed(chosen_events)).ok());
    }
    const std::string chosen_events_text =
        column(chosen, "SELECT COUNT(*) || '|' || group_concat(id || occurred_at || event_source, ',') FROM events");

    // What the progress told, and whether its popup was open at each figure.
    std::vector<std::pair<int, bool>> figures;
    QObject::connect(&settings(), &UiSettings::import_db_percent_changed, app.get(),
                     [&] { figures.emplace_back(settings().get_import_db_percent(), shown("ImportDbProgressPopup")); });

    // Event 2's Usuń, then at once the import: the delete goes first, on the rows it was pressed on.
    ASSERT_NO_FATAL_FAILURE(select_event("2"));
    ASSERT_EQ(text_of("delete_button"), "Usuń");
    click(named("delete_button"));
    ASSERT_NO_FATAL_FAILURE(ask_import(chosen));
    results.hold();  // the result waits as long as the presses below take

    ASSERT_EQ(open_popups(), Popups{"ImportDbProgressPopup"}) << "from the choice on";
    EXPECT_EQ(text_of("running_message"), "Trwa import bazy danych…");
    EXPECT_TRUE(named("import_bar")->property("indeterminate").toBool()) << "no figure before the copy";
    QObject* progress = nullptr;
    for (QObject* o : of_type("ImportDbProgressPopup")) progress = o;
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->property("title").toString(), "Import bazy danych");

    const int page = app->get_current_page();
    const int selected = events().get_selected_event_index();
    press_everything_beneath(*this);
    // A tag read meanwhile waits for the import's end too.
    app->invoke_show_new_tag("00DD000004", "");
    EXPECT_EQ(open_popups(), Popups{"ImportDbProgressPopup"});
    EXPECT_EQ(app->get_current_page(), page);
    EXPECT_EQ(events().get_selected_event_index(), selected);

    ASSERT_TRUE(wait_until([&] { return log.contains("Database import completed successfully from"); }, 60000));
    results.release();
    ASSERT_TRUE(wait_until([&] { return shown("ImportDbDonePopup"); }, 60000));
    EXPECT_EQ(open_popups(), Popups{"ImportDbDonePopup"}) << "the result in the progress's place";
    EXPECT_EQ(text_of("events_line"), "Zdarzenia: " + QString::number(chosen_events));

    ASSERT_FALSE(figures.empty());
    for (const auto& [percent, popup_open] : figures) EXPECT_TRUE(popup_open) << percent << " told with the popup gone";
    EXPECT_GT(figures.size(), 2u) << "the copy is told as it goes";
    EXPECT_EQ(figures.back().first, 100);
    for (std::size_t i = 1; i < figures.size(); ++i) EXPECT_GT(figures[i].first, figures[i - 1].first);

    // The tag's question comes once the result is read, about that tag.
    click(named("close_button"));
    ASSERT_TRUE(wait_until([&] { return shown("NewTagPopup"); }));
    EXPECT_EQ(app->global<UiReadState>().get_new_tag_token(), "00DD000004");

    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(column(live_database(), "SELECT COUNT(*) || '|' || group_concat(id || occurred_at || event_source, ',') "
                                      "FROM events"),
              chosen_events_text)
        << "the imported events are the chosen file's";
    EXPECT_EQ(column(live_database(), "SELECT first_name FROM workers ORDER BY id"), "Olga;Piotr;");
    EXPECT_EQ(column(live_database(), "SELECT token || worker_id FROM cards ORDER BY token"), "00AA0000012;00CC0000032;");
    EXPECT_EQ(column(app_folder() / "Backups" / "temp_import.db", "SELECT event_source FROM events WHERE id = 2"),
              "DELETED;")
        << "the delete pressed before the import was made on the old rows";
    EXPECT_EQ(log.count("Delete event triggered"), 1u) << "one press reached the handlers";
    EXPECT_EQ(log.count("Deleting event with ID: "), 1u);
}

// A restore runs behind the same popup; a chosen file refused at once replaces it by the failure.
TEST_F(ImportProgress, ARefusedRestoreReplacesItsProgressByTheFailure) {
    ASSERT_NO_FATAL_FAILURE(start());
    const fs::path notes = app_folder() / "Backups" / "QUORV_notatki.db";
    write(notes, "To nie jest baza danych.\n");
    results.hold();
    ASSERT_NO_FATAL_FAILURE(ask_import(notes, true));
    EXPECT_EQ(open_popups(), Popups{"ImportDbProgressPopup"});
    EXPECT_EQ(text_of("running_message"), "Trwa import bazy danych…");
    ASSERT_TRUE(wait_until([&] { return results.waiting() > 0 && log.contains("Odrzucono import"); }));
    results.release();
    ASSERT_TRUE(wait_until([&] { return shown("ImportDbFailedPopup"); }));
    EXPECT_EQ(open_popups(), Popups{"ImportDbFailedPopup"});
    EXPECT_EQ(text_of("failed_message"), "Import bazy danych nie powiódł się.");
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_TRUE(open_popups().empty()) << "the failure is left by the keys";
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(column(live_database(), "SELECT first_name FROM workers ORDER BY id"), "Anna;Jan;");
}

// Tags read while the file dialog is open: no question is asked under the dialog, each waits for
// the import; once the result is read each tag is asked about, in the order read.
TEST_F(ImportProgress, TheQuestionsOfTagsReadUnderTheFileDialogWaitForTheImport) {
    ASSERT_NO_FATAL_FAILURE(start());
    const fs::path chosen = home() / "in" / "inna-firma.db";
    {
        fs::create_directories(chosen.parent_path());
        auto conn = db::open_database(chosen);
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec(chosen_seed(10)).ok());
    }
    dialogs->while_open = [&] {
        app->invoke_show_new_tag("00DD000004", "");
        app->invoke_show_new_tag("00EE000005", "");
        EXPECT_TRUE(open_popups().empty());
    };
    results.hold();
    ASSERT_NO_FATAL_FAILURE(ask_import(chosen));
    EXPECT_EQ(open_popups(), Popups{"ImportDbProgressPopup"});
    ASSERT_TRUE(wait_until([&] { return log.contains("Database import completed successfully from"); }));
    results.release();
    ASSERT_TRUE(wait_until([&] { return shown("ImportDbDonePopup"); }));
    click(named("close_button"));
    auto& read = app->global<UiReadState>();
    for (const char* tag : {"00DD000004", "00EE000005"}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(wait_until([&] { return shown("NewTagPopup") && read.get_new_tag_token() == tag; }))
            << "asked about " << read.get_new_tag_token().toStdString();
        EXPECT_EQ(open_popups(), Popups{"NewTagPopup"});
        key(Qt::Key_Escape);
    }
    EXPECT_TRUE(wait_until([&] { return open_popups().empty(); }));
}

// A tag's "Usuń" whose check waits for a file another program holds; meanwhile the user starts the
// import in the settings. The check's answer, asking whether to delete the assigned tag, comes while
// the import runs: it opens no question, over the import or the settings, and the log says why. The
// imported tags are the chosen file's, its tag of that number too.
TEST_F(ImportProgress, ATagsDeleteQuestionAnsweredDuringTheImportIsDroppedAndTheImportedTagStays) {
    ASSERT_NO_FATAL_FAILURE(start("INSERT INTO cards(token, worker_id) VALUES ('00BB000009', 1);"));
    const fs::path chosen = home() / "in" / "inna-firma.db";
    ASSERT_NO_FATAL_FAILURE(make_chosen(chosen, 10, "INSERT INTO cards(token, worker_id) VALUES ('00BB000009', 1);"));
    const std::string chosen_tags = column(chosen, "SELECT token || worker_id FROM cards ORDER BY token");
    int questions = 0;
    QObject::connect(&app->global<UiTags>(), &UiTags::delete_confirm_tick_changed, app.get(), [&] { ++questions; });

    click(named("nav_tags"));
    ASSERT_NO_FATAL_FAILURE(select_tag("00BB000009"));
    ASSERT_TRUE(test::db_caught_up(*app, db));
    test::HeldDatabase holder(live_database());
    holder.hold();
    // The refreshes the window asks for, each waiting for the held file, ahead of the check.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(db.send(db::cmd::RefreshModels{}).ok());
    click(named("delete_button"));
    click(named("nav_settings"));
    ASSERT_NO_FATAL_FAILURE(ask_import(chosen));
    ASSERT_EQ(open_popups(), Popups{"ImportDbProgressPopup"});
    holder.release();

    ASSERT_TRUE(wait_until([&] { return log.contains("Database import completed successfully from"); }, 60000));
    const std::vector<std::string> lines = log.entries();
    const auto line = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    const auto dropped = line("[INFO] Pominięto usunięcie znacznika 00BB000009: widok opuszczono przed odpowiedzią bazy "
                              "danych");
    EXPECT_LT(dropped, static_cast<std::ptrdiff_t>(lines.size())) << "the drop is logged";
    EXPECT_GT(dropped, line("[INFO] Importing database (keep_devices=true, restore=false)")) << "after the import's start";
    EXPECT_EQ(questions, 0);
    // The user's "Usuń", were a question open over the import.
    if (QObject* question = open_popup("DeleteTagPopup"))
        click(test::drawn_item(qvariant_cast<QQuickItem*>(question->property("contentItem"))->parentItem(),
                               "confirm_button"));
    ASSERT_TRUE(wait_until([&] { return shown("ImportDbDonePopup"); }));
    EXPECT_EQ(open_popups(), Popups{"ImportDbDonePopup"});
    click(named("close_button"));
    click(named("nav_tags"));
    EXPECT_TRUE(open_popups().empty());
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_EQ(column(live_database(), "SELECT token || worker_id FROM cards ORDER BY token"), chosen_tags);
}

// Tags read while the import's file is chosen and while it runs, the first two of them in the
// chosen file: once the result is read, those two are selected as known tags, in the imported lists,
// and only the third is asked about.
TEST_F(ImportProgress, ATagReadMeanwhileThatTheImportedFileHasIsNotAskedAsNew) {
    ASSERT_NO_FATAL_FAILURE(start());
    const fs::path chosen = home() / "in" / "inna-firma.db";
    ASSERT_NO_FATAL_FAILURE(make_chosen(chosen, 10, "INSERT INTO cards(token, worker_id) VALUES ('00EE000005', 1);"));
    const auto reader = window_reader_results(ui_poster(*app));
    // Under the dialog, where the reader's tag new to the live lists is not asked about yet.
    dialogs->while_open = [&] {
        app->invoke_show_new_tag("00CC000003", "");
        EXPECT_TRUE(open_popups().empty());
    };
    results.hold();
    ASSERT_NO_FATAL_FAILURE(ask_import(chosen));
    reader->card_read("00EE000005");
    reader->card_read("00DD000004");
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_popups(), Popups{"ImportDbProgressPopup"});
    ASSERT_TRUE(wait_until([&] { return log.contains("Database import completed successfully from"); }));
    results.release();
    auto& tags = app->global<UiTags>();
    const auto listed = [&](const std::string& token) {
        const auto& rows = tags.get_all_tags().rows();
        return std::any_of(rows.begin(), rows.end(), [&](const UiTagRow& row) { return row.tag == token; });
    };
    ASSERT_TRUE(wait_until([&] { return shown("ImportDbDonePopup") && listed("00CC000003") && listed("00EE000005"); }));
    click(named("close_button"));
    auto& read = app->global<UiReadState>();
    ASSERT_TRUE(wait_until([&] { return shown("NewTagPopup"); }));
    EXPECT_EQ(read.get_new_tag_token().toStdString(), "00DD000004");
    EXPECT_EQ(open_popups(), Popups{"NewTagPopup"});
    const int selected = tags.get_selected_tag_index();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(tags.get_visible_tags().at(static_cast<std::size_t>(selected)).tag, "00EE000005")
        << "the last known tag read is selected";
    key(Qt::Key_Escape);
    EXPECT_TRUE(wait_until([&] { return open_popups().empty(); }));
}

// How the import asked for ends before its result: it is sent, its file dialog is cancelled, or its
// options are.
enum class Asked { imported, dialog_cancelled, options_cancelled };

// The tags read while the import's options are asked, under its file dialog and while the import
// runs (00AA000001 both the live data and the chosen file have, 00BB000002 only the live data,
// 00CC000003 only the file, 00DD000004 neither), and those asked about once the import's result is
// left, each added by "Dodaj"; with the dialog or the options cancelled, those asked about once they
// close. Then the tags stored.
struct HeldReads {
    const char* name;
    std::vector<std::string> with_options;
    std::vector<std::string> under_dialog;
    std::vector<std::string> during_import;
    Asked ends;
    std::vector<std::string> asked;
    const char* stored;
};

void PrintTo(const HeldReads& c, std::ostream* out) { *out << c.name; }

struct ImportHeldReads : ImportProgress, ::testing::WithParamInterface<HeldReads> {};

// Each tag read is judged once, against the tags of the data the import left, however many times it
// was read: one the imported file has is selected as known, one it lacks is asked about as new,
// also one the data before knew; none twice, and none the "Dodaj" before stored. None is asked
// about before the import's end, over its options or under its dialog. The result is left as soon
// as it shows.
TEST_P(ImportHeldReads, EachTagReadIsAskedAboutOnceAgainstTheImportedTags) {
    const HeldReads& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    const fs::path chosen = home() / "in" / "inna-firma.db";
    ASSERT_NO_FATAL_FAILURE(make_chosen(chosen, 10));
    const auto reader = window_reader_results(ui_poster(*app));
    // As the reader's reads reach the window.
    const auto read_now = [&](const std::vector<std::string>& tags) {
        for (const std::string& tag : tags) app->invoke_tag_read(QString::fromStdString(tag), "");
    };
    auto& read = app->global<UiReadState>();
    dialogs->while_open = [&] {
        EXPECT_TRUE(open_popups().empty()) << "nothing is asked as the dialog opens";
        read_now(c.under_dialog);
        EXPECT_TRUE(open_popups().empty()) << "nothing is asked under the dialog";
    };
    results.hold();
    settings().invoke_import_db_open();
    ASSERT_TRUE(shown("ImportDbOptionsPopup"));
    read_now(c.with_options);
    EXPECT_EQ(open_popups(), Popups{"ImportDbOptionsPopup"});
    if (c.ends == Asked::imported) dialogs->answers = {chosen};
    click(named(c.ends == Asked::options_cancelled ? "cancel_button" : "confirm_button"));
    EXPECT_EQ(dialogs->opens.size(), c.ends == Asked::options_cancelled ? 0u : 1u);
    if (c.ends == Asked::imported) {
        for (const std::string& tag : c.during_import) reader->card_read(tag);
        ASSERT_TRUE(test::queued_work_done());
        EXPECT_EQ(open_popups(), Popups{"ImportDbProgressPopup"});
        ASSERT_TRUE(wait_until([&] { return log.contains("Database import completed successfully from"); }));
        ASSERT_TRUE(pass_results_until([&] { return shown("ImportDbDonePopup"); }));
        click(named("close_button"));
    }
    results.release();

    for (const std::string& tag : c.asked) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(wait_until([&] { return shown("NewTagPopup") && read.get_new_tag_token().toStdString() == tag; }))
            << "asked about " << read.get_new_tag_token().toStdString();
        EXPECT_EQ(open_popups(), Popups{"NewTagPopup"});
        click(named("confirm_button"));
        ASSERT_TRUE(wait_until([&] { return log.contains("[INFO] DB: Adding tag: " + tag); }));
    }
    ASSERT_TRUE(test::db_caught_up(*app, db));
    EXPECT_TRUE(open_popups().empty()) << "asked again about " << read.get_new_tag_token().toStdString();
    EXPECT_EQ(column(live_database(), "SELECT token FROM cards ORDER BY token"), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ImportHeldReads,
    ::testing::Values(
        HeldReads{"OneTheFileHasThenANewOneUnderTheDialog", {}, {"00CC000003", "00DD000004"}, {}, Asked::imported,
                  {"00DD000004"}, "00AA000001;00CC000003;00DD000004;"},
        HeldReads{"OneTheFileHasWithTheOptionsThenANewOneUnderTheDialog", {"00CC000003"}, {"00DD000004"}, {},
                  Asked::imported, {"00DD000004"}, "00AA000001;00CC000003;00DD000004;"},
        HeldReads{"TagsTheLiveDataKnewWithTheOptions", {"00BB000002", "00AA000001"}, {"00DD000004"}, {},
                  Asked::imported, {"00BB000002", "00DD000004"}, "00AA000001;00BB000002;00CC000003;00DD000004;"},
        HeldReads{"TagsTheLiveDataKnewAndNewOnes", {}, {"00BB000002", "00CC000003"},
                  {"00AA000001", "00DD000004", "00BB000002"}, Asked::imported, {"00BB000002", "00DD000004"},
                  "00AA000001;00BB000002;00CC000003;00DD000004;"},
        HeldReads{"TheDialogCancelled", {}, {"00BB000002", "00DD000004", "00CC000003", "00DD000004"}, {},
                  Asked::dialog_cancelled, {"00DD000004", "00CC000003"},
                  "00AA000001;00BB000002;00CC000003;00DD000004;"},
        HeldReads{"TagsWithTheOptionsTheDialogCancelled", {"00DD000004", "00BB000002"}, {"00CC000003", "00DD000004"},
                  {}, Asked::dialog_cancelled, {"00DD000004", "00CC000003"},
                  "00AA000001;00BB000002;00CC000003;00DD000004;"},
        HeldReads{"TheOptionsCancelled", {"00BB000002", "00DD000004", "00CC000003", "00DD000004"}, {}, {},
                  Asked::options_cancelled, {"00DD000004", "00CC000003"},
                  "00AA000001;00BB000002;00CC000003;00DD000004;"}),
    [](const auto& info) { return std::string(info.param.name); });

enum class CloseAt { check, copy, finishing };
struct CloseCase {
    const char* name;
    CloseAt at;
    bool update_waits;
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

struct ImportCloseWait : ImportProgress, ::testing::WithParamInterface<CloseCase> {};

// A close of the window asked at a step of an import: while the check of the chosen file waits for
// another program that holds it, while the copy is told, or once it is done while the import
// finishes. The window stays and the progress says at once that it will close once the import is
// over; a second close changes nothing. The result closes it the usual way: at once, or, with an
// update waiting, through the question of the close with an update.
TEST_P(ImportCloseWait, TheWindowStaysUntilTheResultAndThenClosesAsAsked) {
    const CloseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    if (c.update_waits) {
        settings().set_auto_update(true);
        app->global<UiUpdate>().set_update_available(true);
    }
    const fs::path chosen = home() / "in" / "inna-firma.db";
    ASSERT_NO_FATAL_FAILURE(make_chosen(chosen, 40'000));
    test::HeldDatabase holder(chosen);
    if (c.at == CloseAt::check) {
        ASSERT_NO_FATAL_FAILURE(holder.hold(test::Hold::exclusive));
    }
    ASSERT_TRUE(test::db_caught_up(*app, db));
    results.hold();
    ASSERT_NO_FATAL_FAILURE(ask_import(chosen));
    const auto percent = [&] { return settings().get_import_db_percent(); };
    if (c.at != CloseAt::check) {
        ASSERT_TRUE(wait_until([&] { return log.contains("Database import completed successfully from"); }, 60000));
    }
    if (c.at == CloseAt::copy) {
        ASSERT_TRUE(pass_results_until([&] { return percent() >= 0 && percent() < 100; }));
        EXPECT_FALSE(named("import_bar")->property("indeterminate").toBool());
        EXPECT_EQ(text_of("running_message"), "Trwa import bazy danych…");
    }
    if (c.at == CloseAt::finishing) {
        ASSERT_TRUE(pass_results_until([&] { return percent() == 100; }));
        EXPECT_TRUE(named("import_bar")->property("indeterminate").toBool()) << "the full bar does not stand";
        EXPECT_EQ(text_of("running_message"), "Kończenie importu: wczytywanie danych…");
    }
    EXPECT_EQ(named("close_pending_message"), nullptr) << "nothing said before the close";

    app->window()->close();
    EXPECT_TRUE(app->window()->isVisible());
    EXPECT_EQ(open_popups(), Popups{"ImportDbProgressPopup"});
    EXPECT_EQ(text_of("close_pending_message"), "Program zostanie zamknięty po zakończeniu importu.");
    app->window()->close();
    EXPECT_TRUE(app->window()->isVisible()) << "a second close changes nothing";
    EXPECT_EQ(open_popups(), Popups{"ImportDbProgressPopup"});
    EXPECT_EQ(log.count("Zamknięcie okna czeka na zakończenie importu bazy danych"), 1u);

    holder.release();
    ASSERT_TRUE(wait_until([&] { return log.contains("Database import completed successfully from"); }, 60000));
    EXPECT_TRUE(app->window()->isVisible()) << "the result is not in yet";
    results.release();
    if (c.update_waits) {
        ASSERT_TRUE(wait_until([&] { return shown("CloseUpdatePopup"); }, 60000));
        EXPECT_EQ(open_popups(), Popups{"CloseUpdatePopup"});
        EXPECT_TRUE(app->window()->isVisible());
    } else {
        ASSERT_TRUE(wait_until([&] { return !app->window()->isVisible(); }, 60000));
    }
    EXPECT_EQ(column(live_database(), "SELECT first_name FROM workers ORDER BY id"), "Olga;Piotr;");
}

INSTANTIATE_TEST_SUITE_P(Steps, ImportCloseWait,
                         ::testing::Values(CloseCase{"DuringTheCheck", CloseAt::check, false},
                                           CloseCase{"DuringTheCopy", CloseAt::copy, false},
                                           CloseCase{"WhileItFinishes", CloseAt::finishing, false},
                                           CloseCase{"DuringTheCopyAnUpdateWaiting", CloseAt::copy, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A close asked while an import that fails runs: its failure is shown, whatever is pressed the window
// stays while it is, and it closes once the user leaves it by the keys.
TEST_F(ImportProgress, AFailedImportWithACloseAskedShowsItsFailureAndClosesOnceItIsLeft) {
    ASSERT_NO_FATAL_FAILURE(start());
    const fs::path notes = app_folder() / "Backups" / "QUORV_notatki.db";
    write(notes, "To nie jest baza danych.\n");
    results.hold();
    ASSERT_NO_FATAL_FAILURE(ask_import(notes, true));
    app->window()->close();
    EXPECT_TRUE(app->window()->isVisible());
    EXPECT_EQ(text_of("close_pending_message"), "Program zostanie zamknięty po zakończeniu importu.");
    ASSERT_TRUE(wait_until([&] { return results.waiting() > 0 && log.contains("Odrzucono import"); }));
    results.release();
    ASSERT_TRUE(wait_until([&] { return shown("ImportDbFailedPopup"); }));
    EXPECT_TRUE(app->window()->isVisible()) << "the failure is seen";
    app->window()->close();
    EXPECT_TRUE(app->window()->isVisible());
    EXPECT_EQ(open_popups(), Popups{"ImportDbFailedPopup"});
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_TRUE(wait_until([&] { return !app->window()->isVisible(); }));
}

// The chosen file: held by another program past the wait, or the live database itself.
enum class Refused { held, live };

struct RefusedCase {
    const char* name;
    Refused file;
    bool restore;
    bool close_asked;
    const char* detail;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

struct ARefusedImport : ImportProgress, ::testing::WithParamInterface<RefusedCase> {};

// An import refused for its chosen file. With a close asked before the result, its failure says that
// the program closes once it is left and invites neither a retry nor another file, which it would not
// allow; it closes once left. Without one, the failure invites them and the window stays.
TEST_P(ARefusedImport, ItsFailureTellsTheCloseItLeadsTo) {
    const RefusedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    const fs::path chosen = c.file == Refused::live ? live_database() : home() / "in" / "inna-firma.db";
    test::HeldDatabase holder(chosen);
    if (c.file == Refused::held) {
        ASSERT_NO_FATAL_FAILURE(make_chosen(chosen, 10));
        ASSERT_NO_FATAL_FAILURE(holder.hold(test::Hold::exclusive));
    }
    results.hold();  // the result waits for the close
    ASSERT_NO_FATAL_FAILURE(ask_import(chosen, c.restore));
    if (c.close_asked) app->window()->close();
    results.release();
    ASSERT_TRUE(wait_until([&] { return shown("ImportDbFailedPopup"); }, 60000));
    EXPECT_EQ(open_popups(), Popups{"ImportDbFailedPopup"});
    EXPECT_EQ(text_of("failed_message"), "Import bazy danych nie powiódł się.");
    EXPECT_EQ(text_of("error_detail"), c.detail);
    if (c.close_asked) {
        EXPECT_EQ(text_of("close_pending_message"), "Program zostanie zamknięty.");
    } else {
        EXPECT_EQ(named("close_pending_message"), nullptr);
    }
    EXPECT_TRUE(app->window()->isVisible()) << "the failure is seen";
    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    ASSERT_TRUE(wait_until([&] { return open_popups().empty(); }));
    if (c.close_asked) {
        EXPECT_TRUE(wait_until([&] { return !app->window()->isVisible(); }));
    } else {
        ASSERT_TRUE(test::db_caught_up(*app, db));
        EXPECT_TRUE(app->window()->isVisible());
    }
    holder.release();
    EXPECT_EQ(column(live_database(), "SELECT first_name FROM workers ORDER BY id"), "Anna;Jan;");
}

constexpr const char* kHeldClosing = "Wybrany plik jest używany przez inny program. Baza danych nie została zmieniona.";

INSTANTIATE_TEST_SUITE_P(
    Cases, ARefusedImport,
    ::testing::Values(RefusedCase{"AHeldFilesCloseAsked", Refused::held, false, true, kHeldClosing},
                      RefusedCase{"AHeldFilesRestoreCloseAsked", Refused::held, true, true, kHeldClosing},
                      RefusedCase{"AHeldFilesNoClose", Refused::held, false, false,
                                  "Wybrany plik jest używany przez inny program. Zamknij program, który korzysta z "
                                  "tego pliku, i spróbuj ponownie. Baza danych nie została zmieniona."},
                      RefusedCase{"TheLiveFilesCloseAsked", Refused::live, false, true,
                                  "Nie można zaimportować bazy do samej siebie."},
                      RefusedCase{"TheLiveFilesRestoreCloseAsked", Refused::live, true, true,
                                  "Nie można zaimportować bazy do samej siebie."},
                      RefusedCase{"TheLiveFilesNoClose", Refused::live, false, false,
                                  "Nie można zaimportować bazy do samej siebie — wybierz inny plik."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorv
