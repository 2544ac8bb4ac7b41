// The settings view's System tab in the real window under offscreen, driven by pointer and keys
// against the real database worker, the settings and transfer handlers and scripted file dialogs;
// what it stores is read back from settings.json.
#include "settings_window.h"

#include "common/log.h"
#include "contract/texts_global.h"
#include "contract/update_global.h"
#include "controller/logo_handlers.h"
#include "controller/settings_handlers.h"
#include "controller/transfer_handlers.h"
#include "controller/update_handlers.h"
#include "settings/settings_store.h"
#include "sim/update/update_server_sim.h"
#include "support/queued_work.h"
#include "support/read_file.h"
#include "support/scripted_dialogs.h"
#include "ui_update/window_poster.h"
#include "ui_update/window_update_results.h"
#include "update/sha256.h"
#include "update/update_worker.h"

#include <QColor>
#include <QQuickItem>
#include <QThread>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace quorv {
namespace {

namespace fs = std::filesystem;

// Runs the window's event loop while it polls `done`, for at most 5 seconds, and gives false if
// the condition still fails then. Answers of worker threads and queued calls arrive through that
// loop, so a plain check right after a click could come too early.
bool wait_until(const std::function<bool()>& done) { return test::settings_wait(done); }

// Every text of the tab in the second language: "X " and its key.
constexpr const char* second_language =
    R"({"language_name":"Xx","tab_system":"Sys","section_language":"X section_language",)"
    R"("section_software":"X section_software","section_database":"X section_database",)"
    R"("section_export_import":"X section_export_import","section_diagnostics":"",)"
    R"("section_time_sync":"X section_time_sync","lbl_language":"X lbl_language","lbl_app_version":"X lbl_app_version",)"
    R"("lbl_update_server_status":"X lbl_update_server_status","lbl_auto_update":"X lbl_auto_update",)"
    R"("lbl_backup_before_import":"X lbl_backup_before_import","lbl_auto_backup":"X lbl_auto_backup",)"
    R"("lbl_sync_usb":"X lbl_sync_usb","lbl_sync_wifi":"X lbl_sync_wifi","lbl_worker_count":"X lbl_worker_count ",)"
    R"("btn_export_logs":"X btn_export_logs","lbl_sync_manual":"X lbl_sync_manual",)"
    R"("opt_auto_backup_daily":"X opt_auto_backup_daily"})";

// Fixture for the tab's tests. SetUp prepares the user folder and the language files; the window
// does not exist until the test calls start(). A test may therefore store settings or fill in
// `context` beforehand, and must not use app, named() or settings() before start().
struct SystemTab : test::SettingsWindow {
    // Stands in for the file dialogs: `answers` holds what the coming dialogs return, while
    // `opens` and `start_folders` record how they were asked. An answer is used up by its dialog,
    // and a dialog without one counts as cancelled.
    test::ScriptedDialogs::Installed dialogs;

    void SetUp() override {
        test::SettingsWindow::SetUp();
        add_languages(second_language);
    }
    // Hides the base's start() so that the tests pass just the seed. The update handlers are left
    // out here: a test that needs them puts its sender into context.update and registers them
    // after start(), once context.window is set.
    void start(const std::string& seed_sql = {}) {
        test::SettingsWindow::start(seed_sql, [](const controller::HandlerContext& context) {
            controller::register_settings_handlers(context);
            controller::register_transfer_handlers(context);
            controller::register_logo_handlers(context);
        });
    }
    UiUpdate& update() { return app->global<UiUpdate>(); }
    // Counts by `opened`, which Qt holds true only while a popup is fully open, with no enter or
    // exit transition running. A count read straight after a click can thus still be the old one,
    // so the tests wait for the number they expect.
    std::size_t open_popups(const char* type) {
        std::size_t n = 0;
        for (QObject* o : of_type(type))
            if (o->property("opened").toBool()) ++n;
        return n;
    }
    // The visible texts of a QML type inside the System tab.
    std::vector<std::string> tab_texts(const char* type) {
        // The ancestor check keeps out items of the same type that belong to other parts of the
        // window, and isVisible() takes hidden parents into account. The texts come in the order
        // of_type() finds them, and the tests compare that order too.
        QQuickItem* tab = named("system_area");
        std::vector<std::string> out;
        for (QObject* o : of_type(type)) {
            auto* item = qobject_cast<QQuickItem*>(o);
            if (item && item->isVisible() && tab->isAncestorOf(item)) out.push_back(o->property("text").toString().toStdString());
        }
        return out;
    }
    QColor colour(const char* name, const char* property = "color") {
        return item(name)->property(property).value<QColor>();
    }
    // The drawn body of an action button (its background rectangle).
    QQuickItem* body_of(const char* button) { return child_of(button, 0); }
    // The raw text, for checks on which keys were written at all; load_settings() could not tell a
    // missing key from a default value.
    std::string settings_json() { return test::read_file(settings_file()); }
};

TEST_F(SystemTab, LanguagePickRecaptionsTheTabAndStoresItsCode) {
    start();
    EXPECT_EQ(item("language_combo")->property("displayText").toString(), "Polski");
    pick("language_combo", "Xx");
    // Read back from the file, whereas the next line reads the window's global: the pick has to
    // reach both. Index 1 is xx.json, listed after Polski.
    EXPECT_EQ(load_settings().language, "xx");
    EXPECT_EQ(settings().get_language_index(), 1);
    EXPECT_EQ(item("language_combo")->property("displayText").toString(), "Xx");
    EXPECT_NE(tab_button("Sys"), nullptr);

    // Five headers for six sections. The texts must have changed in the items already on screen,
    // since the view is not reopened after the pick.
    EXPECT_EQ(tab_texts("SettingsSectionHeader"),
              (std::vector<std::string>{"X section_language", "X section_software", "X section_database",
                                        "X section_export_import", "X section_time_sync"}))
        << "the empty diagnostics title leaves its section without a header";
    EXPECT_EQ(tab_texts("SettingsCaption"),
              (std::vector<std::string>{"X lbl_language", "X lbl_app_version", "X lbl_update_server_status",
                                        "X lbl_auto_update", "X lbl_backup_before_import", "X lbl_auto_backup",
                                        "X lbl_sync_usb", "Synchronizacja urządzeń WIFI"}))
        << "the WiFi caption reads the same in every language";
    // The caption's own trailing space separates it from the number: "X lbl_worker_count " and 0
    // give this text. The count is 0 because nothing was seeded.
    EXPECT_EQ(text_of("worker_count_line"), "X lbl_worker_count 0");
    EXPECT_EQ(text_of("export_logs_button"), "X btn_export_logs");
    // The diagnostics panel moves up to 5 px below its block's top.
    QQuickItem* diagnostics = named("diagnostics_section");
    // Positions are settled by a layout pass, so it has to run before the coordinates are read.
    lay_out();
    // Measured against the section and not the window, so neither the scroll position nor the
    // height of the sections above changes the number.
    EXPECT_EQ(item("export_logs_button")->mapToItem(diagnostics, QPointF(0, 0)).y(), 7);
}

TEST_F(SystemTab, EveryComboPickIsStoredAtOnceAndTheTimeSyncChoicesNowhere) {
    start();
    struct Case {
        const char* combo;
        const char* entry;
        // Tells whether the pick reached the place where its choice is kept: settings.json for the
        // update and backup choices, the window's global for the WiFi period. The USB choice has
        // no such place, so its check is just true.
        std::function<bool()> stored;
    };
    // A combo listed twice is set to one value and then to another, so a pick that did nothing
    // would be caught by at least one of the two. The backup mode equals the entry's index: "Nie"
    // is 0 and the daily backup is 2.
    const std::vector<Case> cases{
        {"auto_update_combo", "Nie", [&] { return !load_settings().auto_update; }},
        {"auto_update_combo", "Po każdym uruchomieniu aplikacji (zalecane)", [&] { return load_settings().auto_update; }},
        {"backup_before_import_combo", "Nie", [&] { return !load_settings().backup_before_import; }},
        {"backup_before_import_combo", "Tak (zalecane)", [&] { return load_settings().backup_before_import; }},
        {"auto_backup_combo", "Nie", [&] { return load_settings().auto_backup_mode == 0; }},
        {"auto_backup_combo", "Raz dziennie przy pierwszym uruchomieniu aplikacji",
         [&] { return load_settings().auto_backup_mode == 2; }},
        {"wifi_sync_combo", "Cotygodniowo - pon. godz. 1:00", [&] { return settings().get_wifi_sync_period() == 1; }},
        {"usb_sync_combo", "Nie", [] { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " " + c.entry);
        // With the file gone beforehand, its existence after the pick proves that this pick wrote
        // it, even where the choice itself is not stored.
        if (fs::exists(settings_file())) fs::remove(settings_file());
        pick(c.combo, c.entry);
        ASSERT_TRUE(fs::exists(settings_file())) << "every pick rewrites the file";
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(item(c.combo)->property("displayText").toString(), c.entry);
        // Searches the whole text, so a new settings key with "sync" anywhere in its name or value
        // would fail here too.
        EXPECT_EQ(settings_json().find("sync"), std::string::npos) << settings_json();
    }
    // A change of language keeps every choice, the unstored USB one too.
    settings().invoke_change_language(1);
    // The choices are kept as indexes while the entries get new texts: mode 2 was shown as the
    // Polish daily entry and now reads as the second language's text for it.
    EXPECT_EQ(item("auto_backup_combo")->property("displayText").toString(), "X opt_auto_backup_daily");
    // The USB choice is in no file, so it would be lost if the language change reloaded the combos
    // from settings.json or reset them along with their entries.
    EXPECT_EQ(item("usb_sync_combo")->property("currentIndex").toInt(), 1);
    EXPECT_EQ(item("usb_sync_combo")->property("displayText").toString(), "X lbl_sync_manual");
    EXPECT_EQ(item("wifi_sync_combo")->property("currentIndex").toInt(), 1);
}

TEST_F(SystemTab, AStoredBackupModeOutsideTheListIsShownUnclamped) {
    Settings stored;
    stored.auto_backup_mode = 5;
    stored.auto_update = false;
    // save_settings() gives a value that tests false on success. The file has to be there before
    // start(), which loads it into the window's globals.
    ASSERT_FALSE(save_settings(stored));
    start();
    // The index is handed to the combo as stored. There is no entry 5, so the box shows an empty
    // text instead of falling back to a neighbouring choice.
    EXPECT_EQ(item("auto_backup_combo")->property("currentIndex").toInt(), 5);
    EXPECT_EQ(item("auto_backup_combo")->property("displayText").toString(), "");
    EXPECT_EQ(item("auto_update_combo")->property("displayText").toString(), "Nie");
    // A pick in an unrelated combo rewrites the whole file. The mode must come out as 5 again, so
    // neither the view nor the save may bring it into the list's range.
    pick("usb_sync_combo", "Nie");
    EXPECT_EQ(load_settings().auto_backup_mode, 5);
}

TEST_F(SystemTab, SoftwareRowsFollowTheCheckState) {
    ::setenv("QUORV_COLOR_SCHEME", "light", 1);
    // The colours expected below are those of the light scheme, which is why the variable is set
    // before the window is loaded.
    start();
    update().set_app_version("4.1.16");
    struct Case {
        bool running;
        const char* server_text;
        bool available;
        const char* status;  // the status line, or none while the check runs or after it failed
        const char* status_colour;
        const char* server_shown;
        const char* server_colour;
        int server_weight;
    };
    // The rows follow from three inputs. A running check hides the status line; otherwise an offer
    // shows "dostępna nowsza wersja", a failure text without an offer shows nothing, and the rest
    // reads "aplikacja aktualna". The server text depends on the failure text alone: empty gives
    // the green default at weight 400, anything else is shown itself in #ff5722 at 700. So {false,
    // "Brak połączenia z serwerem", true} shows both the offer and the failure.
    const std::vector<Case> cases{
        {false, "", false, "aplikacja aktualna", "#4caf50", "Serwer aktualizacji działa poprawnie", "#4caf50", 400},
        {true, "", false, nullptr, nullptr, "Serwer aktualizacji działa poprawnie", "#4caf50", 400},
        // A failed check: the failure line alone, never "aplikacja aktualna" beside it.
        {false, "Nie udalo sie sprawdzic aktualizacji: timeout", false, nullptr, nullptr,
         "Nie udalo sie sprawdzic aktualizacji: timeout", "#ff5722", 700},
        // An offer found by an earlier check still stands beside a later failure.
        {false, "Brak połączenia z serwerem", true, "dostępna nowsza wersja", "#ff5722", "Brak połączenia z serwerem",
         "#ff5722", 700},
        {true, "Brak połączenia z serwerem", true, nullptr, nullptr, "Brak połączenia z serwerem", "#ff5722", 700},
        {false, "", true, "dostępna nowsza wersja", "#ff5722", "Serwer aktualizacji działa poprawnie", "#4caf50", 400},
    };
    QQuickItem* version = named("version_text");
    ASSERT_NE(version, nullptr);
    // Taken before any state is set, as the reference for each pass: the spinner and the status
    // line come and go in the same row and must not push the button.
    const qreal button_x = item("update_app_button")->x();
    for (const Case& c : cases) {
        // Gives the case's index as the trace. The subtraction works because `c` is a reference
        // into the vector; with a copy it would have no meaning.
        SCOPED_TRACE(std::to_string(&c - cases.data()));
        update().set_check_running(c.running);
        update().set_update_server_text(c.server_text);
        update().set_update_available(c.available);
        lay_out();  // the row is laid out again
        // Looked up anew in each pass, since these two items exist only in some of the states; a
        // pointer from an earlier pass could refer to an item already destroyed.
        QQuickItem* busy = named("update_busy");
        QQuickItem* line = named("update_status_line");
        EXPECT_TRUE(item("update_app_button")->isEnabled()) << "the version choice is always reachable";
        EXPECT_EQ(item("update_app_button")->property("highlighted").toBool(), c.available);
        if (!c.status) {
            EXPECT_EQ(line, nullptr);
        }
        if (c.running) {
            ASSERT_NE(busy, nullptr);
            // The named item is a holder 18 px square; the indicator that spins is the object in
            // its `item` property.
            auto* indicator = qvariant_cast<QQuickItem*>(busy->property("item"));
            ASSERT_NE(indicator, nullptr);
            EXPECT_TRUE(indicator->property("running").toBool());
            // The spinner takes the place where the status line otherwise stands, 10 px after the
            // version text. The two cannot collide, because no status line is shown while a check
            // runs.
            EXPECT_EQ(busy->x(), version->x() + version->width() + 10);
            EXPECT_EQ(busy->y(), 0);
            EXPECT_EQ(QSizeF(busy->width(), busy->height()), QSizeF(18, 18));
        } else {
            EXPECT_EQ(busy, nullptr);
        }
        if (c.status) {
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->property("text").toString(), c.status);
            EXPECT_EQ(colour("update_status_line").name(), c.status_colour);
            EXPECT_EQ(line->property("font").value<QFont>().weight(), 700);
            EXPECT_EQ(line->x(), version->x() + version->width() + 10);
        }
        EXPECT_EQ(item("update_app_button")->x(), button_x) << "the update button stays at the row's end";
        EXPECT_EQ(text_of("server_status_text"), c.server_shown);
        EXPECT_EQ(colour("server_status_text").name(), c.server_colour);
        EXPECT_EQ(item("server_status_text")->property("font").value<QFont>().weight(), c.server_weight);
        EXPECT_EQ(item("check_updates_button")->isEnabled(), !c.running);
        EXPECT_EQ(item("check_updates_button")->opacity(), c.running ? 0.45 : 1.0);
    }

    // Under the pointer the check button darkens by 0.08 while it is enabled, not once a check runs.
    update().set_check_running(false);
    QQuickItem* check = named("check_updates_button");
    // The pointer stays on the button to the end of the test, so the later return to the base
    // colour comes from the disabling and not from the pointer leaving.
    QTest::mouseMove(app->window(), centre_in_scene(check).toPoint());
    const QColor base("#b3ffffff");
    // darker(108) divides the colour's value by 1.08 and keeps its alpha: white's 255 becomes
    // about 236 per channel, with the alpha still b3.
    const QColor hovered = base.darker(108);
    EXPECT_TRUE(wait_until([&] { return body_of("check_updates_button")->property("color").value<QColor>() == hovered; }));
    update().set_check_running(true);
    EXPECT_TRUE(wait_until([&] { return body_of("check_updates_button")->property("color").value<QColor>() == base; }));
    ::unsetenv("QUORV_COLOR_SCHEME");
}

TEST_F(SystemTab, UpdateButtonsSendTheUpdateThreadItsCommands) {
    ::setenv("QUORV_COLOR_SCHEME", "dark", 1);
    // The test keeps the receiving end itself and no update thread runs. Commands pile up until
    // drain() reads them, and nothing answers them, so the states a thread would report are set by
    // hand.
    auto [sender, receiver] = make_channel<update::UpdateCommand>();
    context.update = sender;
    start();
    // Registered after start(), which fills in context.window; the sender was put into the context
    // before.
    controller::register_update_handlers(context);
    // What reached the update thread, with a mark where the progress popup was asked for.
    std::vector<std::string> seen;
    // Empties the channel without blocking and turns each command into a word. `receiver` is a
    // structured binding, which some compilers do not let a plain [&] capture, hence the named
    // reference.
    const auto drain = [&, &receiver = receiver] {
        while (auto command = receiver.try_recv()) {
            if (const auto* download = std::get_if<update::command::DownloadUpdate>(&*command))
                seen.push_back(download->use_dev_build ? "DownloadUpdate dev" : "DownloadUpdate release");
            else if (std::holds_alternative<update::command::CheckForUpdate>(*command))
                seen.push_back("CheckForUpdate");
            else
                seen.push_back("other");
        }
    };
    // The signal arrives in the middle of the click's handling. Draining first puts commands sent
    // before the tick ahead of the mark, so the order in `seen` is the order in which the handler
    // acted.
    QObject::connect(&update(), &UiUpdate::progress_open_tick_changed, [&] {
        drain();
        seen.push_back("progress tick");
    });
    QQuickItem* button = named("update_app_button");

    // `border` is a grouped QML property, reached as an object of its own that holds the colour.
    const auto border = [&] {
        return body_of("update_app_button")->property("border").value<QObject*>()->property("color").value<QColor>();
    };
    // With the version choice and an offer: only the version tick moves, and the version popup opens.
    update().set_channel_choice_enabled(true);
    EXPECT_TRUE(button->isEnabled()) << "nothing called newer: the choice opens all the same";
    EXPECT_EQ(button->opacity(), 1.0);
    EXPECT_EQ(border(), QColor("#9E9E9E"));
    update().set_update_available(true);
    update().set_use_dev_build(true);
    EXPECT_EQ(border(), QColor("#B5483A"));
    click(button);
    EXPECT_EQ(update().get_version_open_tick(), 1);
    EXPECT_EQ(update().get_progress_open_tick(), 0);
    // Opening the version choice leaves the build chosen earlier as it was; the direct download
    // further down resets it.
    EXPECT_TRUE(update().get_use_dev_build());
    EXPECT_TRUE(wait_until([&] { return open_popups("UpdateVersionPopup") == 1; }));
    // The tick saturates at the largest int (its setting here opens the popup once).
    const auto close_version_popup = [&] {
        click(named("version_cancel_button"));
        return wait_until([&] { return open_popups("UpdateVersionPopup") == 0; });
    };
    ASSERT_TRUE(close_version_popup());
    update().set_version_open_tick(INT_MAX);
    ASSERT_TRUE(wait_until([&] { return open_popups("UpdateVersionPopup") == 1; }));
    ASSERT_TRUE(close_version_popup());
    // One more step from INT_MAX would overflow. The tick stays where it is, and since its value
    // does not change, no change signal goes out and the popup stays closed.
    click(button);
    EXPECT_EQ(update().get_version_open_tick(), INT_MAX);
    // Lets the work already queued run first; otherwise a count of 0 might just mean that the
    // popup had not opened yet.
    ASSERT_TRUE(test::queued_work_done());
    EXPECT_EQ(open_popups("UpdateVersionPopup"), 0u);
    drain();
    // Covers the whole path through the version choice: opening and cancelling it sent the update
    // thread nothing.
    EXPECT_TRUE(seen.empty());

    // Without it: the release build, the progress popup, then one download.
    update().set_channel_choice_enabled(false);
    click(button);
    drain();
    // The popup is asked for before the command goes out, so it is already on its way when the
    // first answer can come.
    EXPECT_EQ(seen, (std::vector<std::string>{"progress tick", "DownloadUpdate release"}));
    // The flag was still true from the steps above: without the version choice the click itself
    // has to put it back to the release build.
    EXPECT_FALSE(update().get_use_dev_build());
    EXPECT_EQ(update().get_progress_open_tick(), 1);
    EXPECT_EQ(update().get_version_open_tick(), INT_MAX);
    ASSERT_TRUE(wait_until([&] { return open_popups("UpdateProgressPopup") == 1; }));
    update().set_downloading(true);
    click(named("cancel_button"));
    ASSERT_TRUE(wait_until([&] { return open_popups("UpdateProgressPopup") == 0; }));
    update().set_downloading(false);

    // Throws away what the cancel may have sent, so that the list compared below starts empty.
    drain();
    seen.clear();

    // The check button asks for a check, and only while none runs.
    click(named("check_updates_button"));
    // Set by hand to disable the button. The second click then lands on a disabled button and adds
    // no command, so exactly one is expected.
    update().set_check_running(true);
    click(named("check_updates_button"));
    drain();
    EXPECT_EQ(seen, std::vector<std::string>{"CheckForUpdate"});
    ::unsetenv("QUORV_COLOR_SCHEME");
}

// The real update thread posting to the window, asked by the real update handlers.
struct SystemTabUpdates : SystemTab {
    // Empty until start_update_thread() fills it; TearDown relies on the null thread pointer to
    // know that there is nothing to wait for.
    update::UpdateWorker worker;

    // Call it after start(): the results are posted to `app`, and the handlers need the window in
    // the context. The sender and the cancel flag go into the context before the handlers are
    // registered with it.
    void start_update_thread() {
        auto [sender, receiver] = make_channel<update::UpdateCommand>();
        worker = update::spawn_update_worker(window_update_results(ui_poster(*app)), false, sender,
                                             std::move(receiver), {});
        context.update = worker.sender;
        context.update_cancel = worker.cancel_flag;
        controller::register_update_handlers(context);
        update().set_channel_choice_enabled(true);  // as start-up sets it
    }
    void TearDown() override {
        // The pointer is kept because the next line empties `worker`. The wait comes before the
        // base's TearDown, since the thread posts to the window that is closed there.
        QThread* thread = worker.thread;
        worker = {};  // closes the channel: the thread ends
        if (thread) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return thread->isFinished(); }, 10000));
        }
        SystemTab::TearDown();
    }
    // The shown text of the first visible item of a QML type.
    QString shown_text_of_type(const char* type) {
        for (QObject* o : of_type(type))
            if (auto* item = qobject_cast<QQuickItem*>(o); item && item->isVisible()) return o->property("text").toString();
        // A marker of its own, so that a missing item is not mistaken for one that shows an empty
        // text.
        return "<none>";
    }
};

TEST_F(SystemTabUpdates, AFailedCheckShowsItsFailureLineAloneAndTheChoiceTellsNoBuildIsOffered) {
    start();
    start_update_thread();  // the update server address of the tests is a closed local port
    // The line has to be there first; otherwise its absence after the failure would prove nothing.
    ASSERT_NE(named("update_status_line"), nullptr) << "before any check";

    click(named("check_updates_button"));
    // Both conditions are needed: `check_running` is also false before the check begins, so alone
    // it could end the wait at once.
    ASSERT_TRUE(wait_until([&] {
        return !update().get_check_running() && text_of("server_status_text").startsWith("Nie udalo sie sprawdzic aktualizacji: ");
    })) << text_of("server_status_text").toStdString();
    EXPECT_EQ(named("update_status_line"), nullptr) << "no \"aplikacja aktualna\" beside the failure";

    QQuickItem* button = named("update_app_button");
    EXPECT_FALSE(button->property("highlighted").toBool()) << "nothing is offered";
    click(button);
    ASSERT_TRUE(wait_until([&] { return open_popups("UpdateVersionPopup") == 1; }));
    EXPECT_EQ(shown_text_of_type("NoAppAvailableNote"), "brak aplikacji");
    EXPECT_EQ(named("release_option"), nullptr);
    EXPECT_FALSE(item("update_button")->isEnabled());
    click(named("version_cancel_button"));
    EXPECT_TRUE(wait_until([&] { return open_popups("UpdateVersionPopup") == 0; }));
    EXPECT_EQ(update().get_progress_open_tick(), 0);
}

// A release newer than the running 4.1.16 beside an older development build: the check calls
// nothing newer, and the release is installed through the version choice all the same.
TEST_F(SystemTabUpdates, ANewerReleaseBesideAnOlderDevelopmentBuildIsReachedThroughTheVersionChoice) {
    const fs::path temp = home() / "tmp";
    fs::create_directories(temp);
    fs::create_directories(home() / "certs");
    // Started before the update thread and its address put into the environment first, so that the
    // check goes to this server.
    sim::UpdateServerSim server(home() / "certs");
    // The server and a temp folder of this test's own, until it ends.
    struct Environment {
        Environment(const sim::UpdateServerSim& server, const fs::path& temp) {
            ::setenv("TMPDIR", temp.c_str(), 1);
            ::setenv("QUORV_UPDATE_URL", server.base_url().c_str(), 1);
            ::setenv("QUORV_CA_FILE", server.certificates().ca.c_str(), 1);
        }
        // The address goes back to the closed local port instead of being unset, because the other
        // tests count on a check that fails there.
        ~Environment() {
            ::setenv("QUORV_UPDATE_URL", "https://127.0.0.1:9", 1);
            ::unsetenv("QUORV_CA_FILE");
            ::unsetenv("TMPDIR");
        }
    } environment(server, temp);
    // Both paths serve the same bytes, so the content cannot tell which build was fetched; the
    // requested path does at the end. The development entry below states the size 5000 as a
    // literal, which has to change together with this length.
    const std::string body(5000, 'R');
    server.set_file("/app", sim::UpdateServerSim::File::serve(body));
    server.set_file("/dev", sim::UpdateServerSim::File::serve(body));
    // Begins with a comma because it is spliced into the manifest's object after the fields that
    // manifest_json() writes.
    const std::string dev = R"(, "app_debug": {"version":"4.1.15","download_url":")" + server.base_url() +
                            R"(/dev","checksum_sha256":")" + update::sha256_hex(body) +
                            R"(","file_size_bytes":5000,"release_notes":""})";
    server.set_file("/manifest.json",
                    sim::UpdateServerSim::File::serve(
                        sim::manifest_json("4.1.17", server.base_url() + "/app", update::sha256_hex(body), body.size(), dev),
                        "application/json"));
    start();
    start_update_thread();

    click(named("check_updates_button"));
    // Waits for the release flag, since `update_available` stays false in this case and could not
    // show that the manifest had arrived.
    ASSERT_TRUE(wait_until([&] { return !update().get_check_running() && update().get_release_available(); }));
    // 4.1.15 is below the running 4.1.16, so the general flag stays false, although 4.1.17 sets
    // the release's own flag.
    EXPECT_FALSE(update().get_update_available()) << "judged on the development build";
    EXPECT_EQ(text_of("update_status_line"), "aplikacja aktualna");
    EXPECT_EQ(text_of("server_status_text"), "Serwer aktualizacji działa poprawnie");

    QQuickItem* button = named("update_app_button");
    EXPECT_FALSE(button->property("highlighted").toBool());
    click(button);
    ASSERT_TRUE(wait_until([&] { return open_popups("UpdateVersionPopup") == 1; }));
    ASSERT_NE(named("release_option"), nullptr);
    EXPECT_TRUE(item("release_option")->property("offered").toBool());
    click(named("release_option"));
    click(named("update_button"));
    // Reaching this popup takes the full path: the download of the 5000 bytes and the match with
    // the manifest's checksum.
    ASSERT_TRUE(wait_until([&] { return open_popups("UpdateDonePopup") == 1; }));
    EXPECT_FALSE(update().get_use_dev_build());
    EXPECT_EQ(server.requested().back(), "/app") << "the release build";
}

TEST_F(SystemTab, AnUpdateThreadThatHasEndedFailsTheCheckAndTheDownloadVisibly) {
    context.update = make_channel<update::UpdateCommand>().first;  // its receiver is gone
    start();
    controller::register_update_handlers(context);
    click(named("check_updates_button"));
    // No thread exists to report anything, so the handler itself has to turn the failed send into
    // the visible line and end the check.
    EXPECT_TRUE(wait_until([&] { return text_of("server_status_text") == "Nie udalo sie sprawdzic aktualizacji: kanał zamknięty"; }));
    EXPECT_TRUE(log.contains("[ERROR] Błąd wysyłania CheckForUpdate: kanał zamknięty"));

    // Sends the click straight to the download instead of the version popup.
    update().set_channel_choice_enabled(false);
    update().set_update_available(true);
    update().set_close_pending(true);  // as the close-with-update popup's install leaves it
    // The second round shows that the first failure left nothing stuck: the same click must fail
    // visibly again, with one more line in the log.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        click(named("update_app_button"));
        ASSERT_TRUE(wait_until([&] { return open_popups("UpdateFailedPopup") == 1; }))
            << "the progress popup, which only the thread's answer closes, gives way";
        EXPECT_EQ(open_popups("UpdateProgressPopup"), 0u);
        EXPECT_EQ(text_of("reason"), "Pobieranie nie powiodlo sie: kanał zamknięty");
        EXPECT_FALSE(update().get_close_pending()) << "no install waits for the window's close";
        click(named("close_button"));
        ASSERT_TRUE(wait_until([&] { return open_popups("UpdateFailedPopup") == 0; }));
    }
    EXPECT_EQ(log.count("[ERROR] Błąd wysyłania DownloadUpdate: kanał zamknięty"), 2u);
}

TEST_F(SystemTab, DatabaseLinesShowTheSeededCountsAndTheLastEvent) {
    // The card and the event refer to rows by id, counting on a fresh database numbering from 1:
    // Jan Kowalski, his card and the device are each row 1. The order of the inserts therefore
    // matters.
    start("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', '', ''),"
          " ('Anna', 'Nowak', '', '');"
          "INSERT INTO cards (token, worker_id) VALUES ('00000000A1', 1);"
          "INSERT INTO devices (mac, model_number, connection) VALUES ('24:0A:C4:12:34:56', 513, 2);"
          "INSERT INTO events (occurred_at, event_type, event_marker, event_source, worker_id, card_id, device_id) "
          "VALUES ('2024-02-29T08:05:00Z', 'RFID', 'Start', 'USB', 1, 1, 1);");
    // The worker's answer comes through the event loop, hence the wait. The stored
    // 2024-02-29T08:05:00Z keeps its 08:05 with no shift of time zone, and CZ stands for that day,
    // a Thursday.
    EXPECT_TRUE(wait_until([&] { return text_of("last_event_line") == "Ostatnie zdarzenie: CZ   29-02-2024   08:05"; }))
        << text_of("last_event_line").toStdString();
    EXPECT_EQ(text_of("worker_count_line"), "Ilość pracowników: 2");
    EXPECT_EQ(text_of("tag_count_line"), "Ilość znaczników: 1");
    EXPECT_EQ(text_of("event_count_line"), "Ilość zdarzeń: 1");
    // A large number is shown as plain digits, without separators or shortening.
    settings().set_db_workers_count(1234567);
    EXPECT_EQ(text_of("worker_count_line"), "Ilość pracowników: 1234567");
}

TEST_F(SystemTab, AnEmptyDatabaseHasNoLastEvent) {
    start();
    EXPECT_TRUE(wait_until([&] { return text_of("last_event_line") == "Ostatnie zdarzenie: —"; }))
        << text_of("last_event_line").toStdString();
    EXPECT_EQ(text_of("event_count_line"), "Ilość zdarzeń: 0");
}

TEST_F(SystemTab, EachButtonRaisesItsOwnCallbackOnce) {
    start();
    std::vector<std::string> raised;
    // Makes a callback that notes its name. `name` is captured by value because record() has
    // returned by the time a button is clicked; `raised` outlives the callbacks.
    const auto record = [&](const char* name) { return [&raised, name] { raised.push_back(name); }; };
    // These replace the handlers set in start(), so a click opens no dialog and touches no file.
    settings().on_export_db_open(record("export_db_open"));
    settings().on_import_db_open(record("import_db_open"));
    settings().on_restore_db_open(record("restore_db_open"));
    settings().on_export_workers(record("export_workers"));
    settings().on_import_workers(record("import_workers"));
    settings().on_import_workers_old(record("import_workers_old"));
    settings().on_export_logs(record("export_logs"));
    // No button is expected to raise this one. It is recorded so that a button which also saved
    // the settings would show up as a second entry.
    settings().on_save_settings(record("save_settings"));
    const std::vector<std::pair<const char*, const char*>> buttons{
        {"export_db_button", "export_db_open"},         {"import_db_button", "import_db_open"},
        {"restore_backup_button", "restore_db_open"},   {"export_workers_button", "export_workers"},
        {"import_workers_button", "import_workers"},    {"import_old_workers_button", "import_workers_old"},
        {"export_logs_button", "export_logs"},
    };
    for (const auto& [button, callback] : buttons) {
        raised.clear();
        click(named(button));
        EXPECT_EQ(raised, std::vector<std::string>{callback}) << button;
    }
}

TEST_F(SystemTab, TransferButtonsReachTheirDialogsPopupsAndFiles) {
    int error = 0;
    // The same path start() gives the handlers as context.log_file, so the log export further down
    // copies the file this log writes.
    ASSERT_TRUE(log::install(app_folder() / "quorv.log", error)) << std::strerror(error);
    start("INSERT INTO workers (first_name, last_name, position, department) VALUES ('Jan', 'Kowalski', '', '');");

    // Workers file: the export through the real worker, both imports to the summary popup.
    const fs::path exported = home() / "employees.csv";
    dialogs->answers = {exported};
    click(named("export_workers_button"));
    // The export is written by the worker thread, so the file can exist before it is complete; the
    // wait ends when the name is in it.
    ASSERT_TRUE(wait_until([&] { return fs::exists(exported) && test::read_file(exported).find("Kowalski") != std::string::npos; }));
    const fs::path csv = home() / "staff.csv";
    write(csv, "id,firstName,lastName,position,department,rfidTags\n1,Ola,Nowak,,,111\n");
    const fs::path txt = home() / "staff.txt";
    write(txt, "Imie,Nazwisko,Karta\r\nEwa,Lis,0002\r\n");
    for (const auto& [button, file] : {std::pair{"import_workers_button", csv}, std::pair{"import_old_workers_button", txt}}) {
        SCOPED_TRACE(button);
        dialogs->answers = {file};
        click(named(button));
        ASSERT_TRUE(wait_until([&] { return open_popups("CsvImportDonePopup") == 1; }));
        EXPECT_EQ(text_of("workers_read_line"), "Wczytano 1 pracowników");
        click(named("close_button"));
        ASSERT_TRUE(wait_until([&] { return open_popups("CsvImportDonePopup") == 0; }));
    }
    // `opens` lists the open dialogs alone. The export before them asked for a place to save, so
    // the two imports are entries 0 and 1.
    EXPECT_EQ(dialogs->opens.at(0).filters.at(0).name, "Plik Oddzielany przecinkami");
    EXPECT_EQ(dialogs->opens.at(1).filters.at(0).name, "Plik danych pracowników");

    // The log export leaves a copy holding a line logged just before.
    log::info("Linia tuż przed eksportem");
    const fs::path log_copy = home() / "copy.log";
    dialogs->answers = {log_copy};
    click(named("export_logs_button"));
    // Checked without a wait: the copy is made within the click, and the line logged just before
    // must already have reached the file.
    EXPECT_NE(test::read_file(log_copy).find("[INFO] Linia tuż przed eksportem"), std::string::npos);

    // The database buttons open their popups; restore and import differ in the dialog's folder.
    std::filesystem::create_directories(app_folder() / "Backups");
    click(named("export_db_button"));
    ASSERT_TRUE(wait_until([&] { return open_popups("ExportDbPopup") == 1; }));
    click(named("cancel_button"));
    ASSERT_TRUE(wait_until([&] { return open_popups("ExportDbPopup") == 0; }));
    click(named("restore_backup_button"));
    ASSERT_TRUE(wait_until([&] { return open_popups("ImportDbOptionsPopup") == 1; }));
    click(named("confirm_button"));
    // Logged once the popup is confirmed. No answer is left for the dialog that follows, so it
    // counts as cancelled and no database is replaced.
    EXPECT_TRUE(log.contains("[INFO] Importing database (keep_devices=true, restore=true)"));
    EXPECT_EQ(dialogs->start_folders.back(), app_folder() / "Backups");
    click(named("import_db_button"));
    ASSERT_TRUE(wait_until([&] { return open_popups("ImportDbOptionsPopup") == 1; }));
    click(named("confirm_button"));
    EXPECT_TRUE(log.contains("[INFO] Importing database (keep_devices=true, restore=false)"));
    EXPECT_NE(dialogs->start_folders.back(), app_folder() / "Backups");
}

TEST_F(SystemTab, LogoImportCopiesIntoTheProgramsFolderOrChangesNothing) {
    start();
    const fs::path source = home() / "pictures" / "Logo.PNG";
    write(source, "PNG bytes");
    dialogs->answers = {source};
    settings().invoke_import_logo();
    ASSERT_EQ(dialogs->opens.size(), 1u);
    EXPECT_EQ(dialogs->opens[0].filters.at(0).name, "Obrazy");
    EXPECT_EQ(dialogs->opens[0].filters.at(0).extensions, (std::vector<std::string>{"png", "jpg", "jpeg"}));
    // The copy gets a fixed name and keeps the source's extension as written, so Logo.PNG becomes
    // company_image.PNG with capitals.
    EXPECT_EQ(test::read_file(app_folder() / "company_image.PNG"), "PNG bytes");
    EXPECT_FALSE(fs::exists(fs::current_path() / "company_image.PNG")) << "not the working folder";
    EXPECT_EQ(settings().get_company_logo(), "company_image.PNG");
    EXPECT_EQ(load_settings().company_logo, "company_image.PNG");
    EXPECT_EQ(load_settings().last_dirs.at("import_logo"), source.parent_path().string());

    // Choosing the copy itself counts as done.
    dialogs->answers = {app_folder() / "company_image.PNG"};
    // Source and target are now the same file; copying it over itself could fail or empty it, so
    // the bytes are checked again.
    settings().invoke_import_logo();
    EXPECT_EQ(test::read_file(app_folder() / "company_image.PNG"), "PNG bytes");
    EXPECT_FALSE(log.contains("Błąd kopiowania obrazu logo"));

    // Three ways to fail: a file that does not exist, a name without an extension, and an
    // extension that is not valid UTF-8. The last two are written first, so it is their names and
    // not their absence that is refused.
    for (const fs::path& refused : {home() / "gone.png", home() / "Logo", home() / "logo.\xFF"}) {
        SCOPED_TRACE(refused.string());
        if (refused.filename() != "gone.png") write(refused, "bytes");
        // Cleared for each case, so that the count of 1 belongs to this file alone.
        log.clear();
        dialogs->answers = {refused};
        settings().invoke_import_logo();
        EXPECT_EQ(log.count("[ERROR] Błąd kopiowania obrazu logo: "), 1u);
        EXPECT_EQ(settings().get_company_logo(), "company_image.PNG");
        EXPECT_EQ(load_settings().company_logo, "company_image.PNG");
    }
    // A cancel does nothing.
    log.clear();
    // The answers are used up, so the dialog returns nothing. The empty log shows that a cancel is
    // not reported as a failed copy.
    settings().invoke_import_logo();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SystemTab, RowsAndButtonsStandInTheirPlaces) {
    start();
    QQuickItem* area = named("system_area");
    const qreal w = area->property("availableWidth").toReal();
    for (const char* combo : {"language_combo", "auto_update_combo", "backup_before_import_combo", "auto_backup_combo",
                              "usb_sync_combo", "wifi_sync_combo"}) {
        SCOPED_TRACE(combo);
        QQuickItem* box = named(combo);
        QQuickItem* row = box->parentItem();
        EXPECT_EQ(box->x(), 250);
        // The box fills the row from its caption column to the right end. With w = 1000 the row is
        // 956 wide and the box 706, and 250 + 706 = 956.
        EXPECT_EQ(box->width(), w - 294);
        EXPECT_GE(row->height(), 32);
        EXPECT_EQ(box->height(), row->height());
        EXPECT_EQ(row->mapToItem(row->parentItem()->parentItem(), QPointF(0, 0)), QPointF(7, row->y() + 7));
        EXPECT_EQ(row->width(), w - 44);
    }
    for (const char* row : {"database_buttons_row", "workers_file_buttons_row", "diagnostics_buttons_row"}) {
        SCOPED_TRACE(row);
        std::vector<QRectF> rects;
        for (QQuickItem* button : item(row)->childItems())
            rects.push_back(QRectF(button->x(), button->y(), button->width(), button->height()));
        // Buttons stand 10 px apart: 160 + 10 puts the second at 170, and another 170 puts the
        // third at 340. The last one is wider, at 220.
        const std::vector<QRectF> expected =
            std::string(row) == "diagnostics_buttons_row"
                ? std::vector<QRectF>{{0, 0, 220, 30}}
                : std::vector<QRectF>{{0, 0, 160, 30}, {170, 0, 160, 30}, {340, 0, 220, 30}};
        EXPECT_EQ(rects, expected);
        EXPECT_EQ(item(row)->height(), 30);
    }
    for (const char* button : {"update_app_button", "check_updates_button"}) {
        SCOPED_TRACE(button);
        QQuickItem* item = named(button);
        QQuickItem* box = item->parentItem();
        // The right edges meet, so the button stays at the row's end whatever the window's width.
        EXPECT_EQ(item->x() + 220, box->width());
        EXPECT_EQ(QSizeF(item->width(), item->height()), QSizeF(220, 30));
        EXPECT_EQ(item->y(), 0);
        EXPECT_EQ(box->mapToItem(box->parentItem(), QPointF(0, 0)).x(), 250);
    }
    for (const char* section : {"language_section", "software_section", "database_section", "workers_file_section",
                                "diagnostics_section", "time_sync_section"}) {
        QQuickItem* block = named(section);
        EXPECT_EQ(block->mapToItem(area->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).x(), 10) << section;
        // A block starts at 10 and is w - 30 wide, which leaves 20 px on the right. Taking 7 px of
        // padding off both sides gives the w - 44 of the rows above, so these numbers have to
        // change together.
        EXPECT_EQ(block->width(), w - 30) << section;
    }
}

}  // namespace
}  // namespace quorv
