// The real start-up wiring in this process, over a fixture database: the globals fill up.
#include "app/startup_wiring.h"
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "controller/close_handlers.h"
#include "controller/handler_context.h"
#include "fixture_db.h"
#include "settings/settings_store.h"
#include "settings/start_dates.h"
#include "sim/process/child_process.h"
#include "support/log_capture.h"
#include "support/quick_driver.h"
#include "support/read_file.h"
#include "support/user_folders.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace quorv::app {
namespace {

// Registers the close handlers alone, with nothing but the window in the context. Tests that use
// this do not call wire_startup, so they have no threads to end.
void register_close_handlers(AppWindow& window) {
    controller::HandlerContext context;
    context.window = &window;
    controller::register_close_handlers(context);
}

using namespace std::chrono_literals;

// A temporary user with the Polish texts in place, which the tests compare word for word.
// Databases and settings files are written by the tests themselves, before the program starts on
// them.
struct WiredWindow : test::UserFolders {
    void SetUp() override {
        test::UserFolders::SetUp();
        const char* source = std::getenv("QUORV_SOURCE_DIR");
        // A path must not be built from a null pointer, so the variable is checked first. A fatal
        // failure in SetUp makes GoogleTest skip the test body.
        ASSERT_NE(source, nullptr);
        // copy_file throws when the target already exists, so this relies on a fresh language
        // folder for each test.
        std::filesystem::copy_file(std::filesystem::path(source) / "lang" / "pl.json", lang_folder() / "pl.json");
    }
};

// Keeps the rows' order, so comparing the result checks the order of the list as well as its
// content.
std::vector<std::string> macs(const UiDevices& devices) {
    std::vector<std::string> out;
    for (const auto& row : devices.get_connected_devices().rows()) out.push_back(row.mac);
    return out;
}

// Closing the channels ends the threads; none may outlive the test's logger. The handlers hold
// senders too, so the window goes with the wiring. The keyboard reader listener has no channel:
// it runs until the process ends.
void end_threads(std::unique_ptr<StartupWiring>& wiring, std::unique_ptr<AppWindow>& window) {
    // The pointers are copied out first, because the struct that holds them is gone after the
    // reset.
    const std::vector<QThread*> threads{wiring->db.thread, wiring->wifi.thread, wiring->hid.thread,
                                        wiring->cdc.thread, wiring->update.thread};
    wiring->hid.thread->requestInterruption();  // it outlives its channel: it ends on request only
    wiring.reset();
    window.reset();
    // EXPECT rather than ASSERT, so the remaining threads are still waited for when one does not
    // end within 10 s.
    for (QThread* thread : threads) EXPECT_TRUE(thread->wait(10000));
}

TEST_F(WiredWindow, FixtureDatabaseFillsTheGlobals) {
    // The fixture is dated to the first day of the range that start-up selects by default, as the
    // start and end date checks below show. With a day outside that range the event list would
    // stay empty and the wait would time out.
    const auto [first, last] = previous_month_range(today_utc());
    // Ten characters and the terminating zero: year 2024, month 2, day 1 gives "2024-02-01".
    char day[11];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", first.year, first.month, first.day);
    // Has to exist before wire_startup, which begins to read the database.
    test::write_fixture_database(home() / "Documents", day);

    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    auto wiring = wire_startup(*window);
    const auto& workers = window->global<UiWorkers>();
    const auto& events = window->global<UiEvents>();
    ASSERT_TRUE(test::wait_until(
        [&] {
            // The globals are filled through this thread's event loop, so the wait has to run it.
            // Workers, recorders and events may arrive in any order, hence all three conditions
            // together.
            QCoreApplication::processEvents();
            return workers.get_all_workers().size() == 3 &&
                   window->global<UiDevices>().get_connected_devices().size() == 2 && !events.get_events().empty();
        },
        10s));

    EXPECT_EQ(workers.get_all_workers().at(0).full_name, "Anna Nowak");
    EXPECT_EQ(workers.get_all_workers().at(0).tags, "00AABBCC01");
    EXPECT_EQ(workers.get_visible_workers().size(), 3u);
    const auto& tags = window->global<UiTags>().get_all_tags().rows();
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0], (UiTagRow{"00AABBCC02", "Jan Kowalski", true, 2}));
    EXPECT_EQ(tags[2], (UiTagRow{"00AABBCC09", "", true}));
    // Three workers give five choices, so two entries of the list are not workers from the
    // database.
    EXPECT_EQ(window->global<UiTags>().get_worker_choices().size(), 5);

    EXPECT_EQ(events.get_worker_names(), (QStringList{"Anna Nowak", "Ewa Lis", "Jan Kowalski"}));
    EXPECT_EQ(events.get_start_date(), first);
    EXPECT_EQ(events.get_end_date(), last);
    // No worker chosen yet: only the event of the tag without a worker is listed.
    ASSERT_EQ(events.get_events().size(), 1u);
    EXPECT_EQ(events.get_events().at(0).tag, "00AABBCC09");
    EXPECT_EQ(events.get_events().at(0).worker, "--");
    EXPECT_EQ(events.get_events().at(0).source_text, "K512W (Hala)");
    EXPECT_EQ(events.get_events().at(0).type_text, "Start/Stop");

    const auto& settings = window->global<UiSettings>();
    EXPECT_EQ(settings.get_db_workers_count(), 3);
    EXPECT_EQ(settings.get_db_tags_count(), 3);
    // Counts the whole database: 3 events, although the list above shows just the one that passes
    // the worker filter.
    EXPECT_EQ(settings.get_db_events_count(), 3);
    EXPECT_TRUE(settings.get_last_event_text().endsWith("08:00"));
    // The order is part of the check: 02 stands before 01, so the list is not sorted by MAC.
    EXPECT_EQ(macs(window->global<UiDevices>()), (std::vector<std::string>{"AA:BB:CC:DD:EE:02", "AA:BB:CC:DD:EE:01"}));

    const auto today = today_utc();
    EXPECT_EQ(events.get_current_year(), static_cast<int>(today.year()));
    // A chrono day converts explicitly to unsigned and not to int, hence the two casts.
    EXPECT_EQ(events.get_current_day(), static_cast<int>(static_cast<unsigned>(today.day())));
    // Tied to the program's version, so this text changes with each new version number.
    EXPECT_EQ(window->global<UiUpdate>().get_app_version(), "4.1.16");
    EXPECT_TRUE(window->global<UiUpdate>().get_channel_choice_enabled());
    EXPECT_TRUE(window->global<UiDevices>().get_startup_flag_a());
    EXPECT_TRUE(window->global<UiDevices>().get_startup_flag_b());

    EXPECT_NE(wiring->keyboard_reader, nullptr);
    end_threads(wiring, window);
}

// Older files hold recorders without a model number: the program opens them, such a recorder as
// one of unknown model, and shows the other recorders and the events as ever.
TEST_F(WiredWindow, AFileWithARecorderWithoutAModelNumberOpens) {
    const auto [first, last] = previous_month_range(today_utc());
    char day[11];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", first.year, first.month, first.day);
    test::write_fixture_database(home() / "Documents", day);
    {
        // The inner block closes this connection before the program opens the same file.
        auto conn = db::open_database(db::database_path(home() / "Documents"));
        ASSERT_TRUE(conn.ok());
        ASSERT_TRUE(conn->exec("UPDATE devices SET model_number = NULL WHERE mac = 'AA:BB:CC:DD:EE:02'").ok());
    }
    // Created before start-up, because the expected warning is written while the recorders are
    // loaded.
    test::LogCapture log;
    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    auto wiring = wire_startup(*window);
    const auto& devices = window->global<UiDevices>();
    const auto& events = window->global<UiEvents>();
    ASSERT_TRUE(test::wait_until(
        [&] {
            QCoreApplication::processEvents();
            return devices.get_connected_devices().size() == 2 && events.get_events().size() == 1;
        },
        10s));

    const auto& rows = devices.get_connected_devices().rows();
    EXPECT_EQ(macs(devices), (std::vector<std::string>{"AA:BB:CC:DD:EE:02", "AA:BB:CC:DD:EE:01"}));
    // The missing number becomes 0 in the row, while the recorder's other data, such as its
    // connection, is kept. The second recorder still has its 512.
    EXPECT_EQ(rows[0].model_number, 0);
    EXPECT_EQ(rows[0].connection, 3);
    EXPECT_EQ(rows[1].model_number, 512);
    EXPECT_EQ(events.get_events().at(0).tag, "00AABBCC09");
    EXPECT_EQ(events.get_events().at(0).source_text, "K512W (Hala)");
    EXPECT_EQ(window->global<UiSettings>().get_db_events_count(), 3);
    // Exactly one warning, so loading the list must not repeat it.
    EXPECT_EQ(log.count("[WARN] Urządzenie AA:BB:CC:DD:EE:02 nie ma w bazie numeru modelu"), 1u);

    end_threads(wiring, window);
}

TEST_F(WiredWindow, ARefusedSettingsFileIsKeptAndToldOnceAfterStartUp) {
    // Well-formed JSON that is refused all the same: the setting holds a text where a yes-or-no
    // value belongs.
    const std::string refused = R"({"auto_update": "yes"})";
    write(settings_file(), refused);
    const auto kept = app_folder() / "settings.json.rejected";
    test::LogCapture log;
    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    // Connected before the wiring, so a popup requested too early, during start-up, would be
    // counted as well.
    QSignalSpy popups(window.get(), &MainWindowInterface::popup_open_requested);
    auto wiring = wire_startup(*window);
    EXPECT_EQ(test::read_file(kept), refused) << "kept before anything can write the file over";

    show_main_window(*window, *wiring);
    EXPECT_EQ(popups.count(), 0) << "told once the event loop runs";
    ASSERT_TRUE(test::wait_until([&] { QCoreApplication::processEvents(); return popups.count() > 0; }, 10s));
    // The first request's first argument is the name of the popup.
    EXPECT_EQ(popups.at(0).at(0).toString(), "SettingsRejectedPopup");
    test::QuickDriver driver(window->window());
    QQuickItem* path = driver.named("settings_rejected_path");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->property("text").toString().toStdString(), kept.string());
    EXPECT_EQ(driver.item("settings_rejected_msg")->property("text").toString(),
              "Pliku settings.json nie udało się odczytać, więc użyto ustawień domyślnych. Jego kopię zachowano jako:");
    // Centred in the window as it is drawn, clear of the navigation.
    const std::vector<QObject*> shown = driver.of_type("SettingsRejectedPopup");
    ASSERT_EQ(shown.size(), 1u);
    const QQuickWindow* root = window->window();
    // The popup's position and size as one rectangle. In a window of 1280 by 900 its centre has to
    // lie at 640, 450, give or take one pixel.
    const QRectF frame(shown[0]->property("x").toReal(), shown[0]->property("y").toReal(),
                       shown[0]->property("width").toReal(), shown[0]->property("height").toReal());
    EXPECT_EQ(root->size(), QSize(1280, 900));
    EXPECT_NEAR(frame.center().x(), root->width() / 2.0, 1) << frame.x();
    EXPECT_NEAR(frame.center().y(), root->height() / 2.0, 1) << frame.y();
    driver.key(Qt::Key_Return);
    // The popup closes over some turns of the event loop; it counts as gone once its button can no
    // longer be found.
    ASSERT_TRUE(test::wait_until([&] { QCoreApplication::processEvents(); return !driver.named("ok_button"); }, 10s));

    // The first save writes the defaults over it without keeping it a second time.
    ASSERT_EQ(save_settings(load_settings()), std::nullopt);
    EXPECT_NE(test::read_file(settings_file()), refused);
    EXPECT_EQ(log.count("[WARN] Odrzucony plik settings.json zachowano jako " + kept.string()), 1u);
    EXPECT_EQ(popups.count(), 1);
    end_threads(wiring, window);
}

TEST_F(WiredWindow, CloseWaitsForAPendingUpdateOnlyWhileAutomaticUpdatesAreOn) {
    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    register_close_handlers(*window);
    QSignalSpy popups(window.get(), &MainWindowInterface::popup_open_requested);
    QQuickWindow* root = window->window();
    root->show();
    // Both conditions for holding back the close: automatic updates are on and an update is
    // available.
    window->global<UiSettings>().set_auto_update(true);
    window->global<UiUpdate>().set_update_available(true);

    root->close();
    // The first request to close is turned down: the window stays and one popup asks what to do.
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(popups.count(), 1);
    EXPECT_EQ(load_settings().window_width, 1280u) << "the size is saved on every request";

    // The answer to that popup: the window closes although the update is still pending.
    window->invoke_close_without_update();
    EXPECT_FALSE(root->isVisible());

    root->show();
    root->close();  // closing is allowed from now on
    EXPECT_FALSE(root->isVisible());
    // Still the one popup from the first request, so the second close did not ask again.
    EXPECT_EQ(popups.count(), 1);
}

TEST_F(WiredWindow, CloseWithoutAutomaticUpdatesClosesAtOnce) {
    std::string error;
    auto window = AppWindow::create(error);
    ASSERT_TRUE(window) << error;
    register_close_handlers(*window);
    QQuickWindow* root = window->window();
    root->show();
    // An update is pending here too, as in the test above. The setting alone differs, so it
    // decides that the window closes at the first request.
    window->global<UiSettings>().set_auto_update(false);
    window->global<UiUpdate>().set_update_available(true);
    root->close();
    EXPECT_FALSE(root->isVisible());
}

}  // namespace
}  // namespace quorv::app
