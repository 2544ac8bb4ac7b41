// The drawn buttons as a screen reader and a keyboard find them in the real window: their role,
// name and place in the Tab order, the navigation's keys, and the popups' buttons by Tab and Space.
#include "contract/shared_globals.h"
#include "support/page_window.h"
#include "support/screen_reader.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quorv::test {
namespace {

class KeyboardAccess : public ::testing::Test, public PageWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(load_window());
        ASSERT_NO_FATAL_FAILURE(show_window());
        app->global<UiDevices>().set_startup_flag_a(true);
        app->global<UiDevices>().set_startup_flag_b(true);
        settle();
    }
    void TearDown() override { close_window(); }

    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    // The first item of a QML type, or null.
    QObject* first(const char* type) const {
        auto found = of_type(type);
        return found.empty() ? nullptr : found.front();
    }
    std::vector<QObject*> open_popups() const {
        return all([](QObject* o) { return o->inherits("QQuickPopup") && o->property("opened").toBool(); });
    }
    // The QML types of the open popups.
    QStringList open_popup_types() const {
        QStringList types;
        for (QObject* popup : open_popups()) types << QString(popup->metaObject()->className()).section("_QML", 0, 0);
        return types;
    }
    QString focused_text() const {
        QQuickItem* item = app->window()->activeFocusItem();
        return item ? item->property("text").toString() : QString("<none>");
    }
    // What a screen reader says of the focused item.
    QString focused_name() const {
        QQuickItem* item = app->window()->activeFocusItem();
        return item ? ScreenReader::name_of(item) : QString("<none>");
    }
};

TEST_F(KeyboardAccess, DrawnButtonsAreButtonsNamedByTheirCaptions) {
    ScreenReader reader;
    UiDeviceRow row;
    row.mac = "24:0A:C4:12:34:56";
    row.model_number = 513;
    row.connection = 2;
    row.usb_attached = true;
    app->global<UiDevices>().set_connected_devices({row});
    UiReaderRow tile;
    tile.reader_key = "1";
    tile.name = "Czytnik RFID K620";
    app->global<UiDevices>().set_keyboard_reader_rows({tile});
    app->global<UiUpdate>().set_update_available(true);
    app->global<CompanyContact>().set_website_text("www.example.com");
    QStringList reset;
    app->global<UiDevices>().on_wifi_reset([&](const QString& mac) { reset << mac; });

    struct Case {
        const char* where;  // a QML type the button lies in
        std::function<void()> show;
        const char* caption;
        bool tab_stop;
    };
    auto page = [&](Page p) { return [this, p] { app->navigate(static_cast<int>(p)); }; };
    auto delete_popup = [&] { app->global<UiDevices>().set_delete_open_tick(app->global<UiDevices>().get_delete_open_tick() + 1); };
    const std::vector<Case> cases{
        {"AppWindow", page(Page::Workers), "Urządzenia", false},  // the navigation takes one place, below
        {"DevicesPage", page(Page::Devices), "Reset fabryczny WiFi", true},
        {"DevicesPage", page(Page::Devices), "Wgraj firmware z pliku", true},
        {"DevicesPage", page(Page::Devices), "Wyczyść FLASH zdarzeń", true},
        {"DevicesPage", page(Page::Devices), "Aktualizuj oprogramowanie", true},
        {"DevicesPage", page(Page::Devices), "Ustawienia", true},
        {"EventsPage", [&] {
             app->global<UiEvents>().set_selected_workers_count(2);
             page(Page::Events)();
         }, "Wybrano 2 pracowników \u25BC", true},
        {"EventsPage", page(Page::Events), "Pracownik", true},  // a header cell, which sorts
        {"WorkersPage", page(Page::Workers), "Stanowisko", true},
        {"SettingsPage", page(Page::Settings), "Aktualizuj", true},
        {"SettingsPage", page(Page::Settings), "Sprawdź aktualizacje", true},
        {"AboutPage", page(Page::About), "Przejdź na stronę www.example.com", false},
        {"DeleteDevicePopup", delete_popup, "Usuń", false},
        {"DeleteDevicePopup", delete_popup, "Anuluj", false},
        {"DeviceClearPopup", [this] { app->invoke_show_device_clear("OK_ERASE_FLASH"); }, "Zamknij", true},
    };
    for (const Case& c : cases) {
        c.show();
        settle();
        QObject* root = c.where == std::string("AppWindow") ? app->window() : first(c.where);
        ASSERT_TRUE(root) << c.where;
        const auto found = ScreenReader::find(root, QAccessible::Button, c.caption);
        ASSERT_FALSE(found.empty()) << c.where << ": " << c.caption;
        EXPECT_EQ(found.front()->activeFocusOnTab(), c.tab_stop) << c.caption;
    }

    // A reader's press acts as a click.
    for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
    app->navigate(static_cast<int>(Page::Devices));
    settle();
    const auto wifi_reset = ScreenReader::find(first("DevicesPage"), QAccessible::Button, "Reset fabryczny WiFi");
    ASSERT_FALSE(wifi_reset.empty());
    EXPECT_TRUE(ScreenReader::press(wifi_reset.front()));
    EXPECT_EQ(reset, QStringList{"24:0A:C4:12:34:56"});
    const auto about = ScreenReader::find(app->window(), QAccessible::Button, "O programie");
    ASSERT_FALSE(about.empty());
    EXPECT_TRUE(ScreenReader::press(about.front()));
    EXPECT_EQ(app->get_current_page(), static_cast<int>(Page::About));
}

TEST_F(KeyboardAccess, TabFromTheStartReachesTheNavigationWhoseArrowsMoveAndSpaceOrReturnOpens) {
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_text(), "Pracownicy") << "the entry of the view shown";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(focused_text(), "Raporty");
    key(Qt::Key_Up);
    EXPECT_EQ(focused_text(), "Zdarzenia");
    key(Qt::Key_End);
    key(Qt::Key_Down);
    EXPECT_EQ(focused_text(), "O programie") << "the last entry stays";
    key(Qt::Key_Home);
    key(Qt::Key_Up);
    EXPECT_EQ(focused_text(), "Pracownicy") << "the first entry stays";
    EXPECT_EQ(app->get_current_page(), static_cast<int>(Page::Workers)) << "moving opens nothing";

    for (int i = 0; i < 4; ++i) key(Qt::Key_Down);
    key(Qt::Key_Space);
    EXPECT_EQ(app->get_current_page(), static_cast<int>(Page::Devices));
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_EQ(app->get_current_page(), static_cast<int>(Page::Reports));

    key(Qt::Key_Tab);
    EXPECT_FALSE(app->window()->activeFocusItem()->inherits("QQuickRectangle")) << "Tab leaves the navigation";
    EXPECT_NE(focused_text(), "Raporty");
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused_text(), "Raporty") << "back on the shown view's entry";
}

// Each popup holds the keys while open: a key meant for the navigation behind it reaches nothing,
// Tab goes round the popup's buttons only, Space presses the focused one, and Return (and Escape,
// unless it cancels) does nothing.
TEST_F(KeyboardAccess, APopupsButtonsAreReachedByTabAndPressedBySpaceWhileNoKeyReachesTheViewBehind) {
    ScreenReader reader;
    auto& update = app->global<UiUpdate>();
    auto& devices = app->global<UiDevices>();
    QStringList actions;
    update.on_cancel_download([&] { actions << "cancel"; });
    update.on_download_update([&] { actions << "download"; });
    devices.on_erase_flash([&](const QString& key) { actions << "erase " + key; });
    app->on_close_without_update([&] { actions << "close"; });
    auto start_download = [&] { update.set_progress_open_tick(update.get_progress_open_tick() + 1); };

    struct Case {
        const char* name;
        std::function<void()> open;
        QStringList tab_order;  // the accessible names Tab reaches in turn
        int pressed;            // the place in tab_order that Space presses
        QStringList actions;    // what the press invokes
        QStringList after;      // the popups open after the press
        bool escape_cancels = false;
    };
    const QStringList zamknij{"Zamknij"};
    const std::vector<Case> cases{
        {"erase result", [this] { app->invoke_show_device_clear("ERR_ERASE_FLASH"); }, zamknij, 0, {}, {}},
        {"import result", [this] { app->invoke_show_import_db_done(); }, zamknij, 0, {}, {}},
        {"fetch result", [this] {
             app->invoke_show_fetch_events();
             app->set_fetch_finished(true);
         }, zamknij, 0, {}, {}},
        {"WiFi result", [this] { app->invoke_show_wifi_result("OK_WIFI_RESET"); }, zamknij, 0, {}, {}},
        {"version choice", [&] {
             update.set_release_available(true);
             update.set_dev_build_available(true);
             update.set_version_open_tick(update.get_version_open_tick() + 1);
         }, {"Produkcyjna / release", "Rozwojowa / debug", "Aktualizuj", "Anuluj"}, 3, {}, {}},
        {"download progress", [&] {
             update.set_downloading(true);
             start_download();
         }, {"Anuluj"}, 0, {"cancel"}, {}},
        {"download done", [&] {
             start_download();
             update.set_download_done(true);
         }, zamknij, 0, {}, {}},
        {"download failed", [&] {
             start_download();
             update.set_update_error("Brak połączenia");
         }, zamknij, 0, {}, {}},
        {"close with an update", [this] { app->invoke_show_close_update(); },
         {"Zainstaluj", "Zamknij bez instalacji"}, 0, {"download"}, {"UpdateProgressPopup"}},
        {"close without the update", [this] { app->invoke_show_close_update(); },
         {"Zainstaluj", "Zamknij bez instalacji"}, 1, {"close"}, {}},
        {"erase confirmation", [&] {
             app->navigate(static_cast<int>(Page::Devices));
             devices.set_erase_device_key("24:0A:C4:12:34:56");
             devices.set_erase_open_tick(devices.get_erase_open_tick() + 1);
         }, {"Wyczyść", "Anuluj"}, 0, {"erase 24:0A:C4:12:34:56"}, {}, true},
        {"erase cancelled", [&] { devices.set_erase_open_tick(devices.get_erase_open_tick() + 1); },
         {"Wyczyść", "Anuluj"}, 1, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        named("nav_entries")->forceActiveFocus(Qt::TabFocusReason);
        c.open();
        settle();
        const int page = app->get_current_page();
        const QStringList shown = open_popup_types();
        ASSERT_EQ(shown.size(), 1);

        key(Qt::Key_Down);
        key(Qt::Key_Space);
        key(Qt::Key_Return);
        settle();
        EXPECT_EQ(app->get_current_page(), page) << "the navigation behind gets no key";
        EXPECT_EQ(open_popup_types(), shown) << "no button is pressed before Tab";
        key(Qt::Key_Escape);
        settle();
        if (c.escape_cancels) {
            EXPECT_TRUE(open_popups().empty()) << "Escape cancels";
            c.open();
            settle();
        }
        ASSERT_EQ(open_popup_types(), shown);

        for (const QString& name : c.tab_order) {
            key(Qt::Key_Tab);
            EXPECT_EQ(focused_name(), name);
        }
        key(Qt::Key_Tab);
        EXPECT_EQ(focused_name(), c.tab_order.front()) << "Tab stays in the popup";
        for (int i = 0; i < c.pressed; ++i) key(Qt::Key_Tab);
        key(Qt::Key_Return);
        settle();
        EXPECT_EQ(open_popup_types(), shown) << "Return presses not even the focused button";
        EXPECT_TRUE(actions.isEmpty()) << actions.join(", ").toStdString();
        key(Qt::Key_Space);
        settle();
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(open_popup_types(), c.after);

        for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
        actions.clear();
        app->set_fetch_finished(false);
        update.set_downloading(false);
        update.set_download_done(false);
        update.set_update_error("");
        settle();
    }
}

TEST_F(KeyboardAccess, TheBuildToDownloadIsChosenByTabAndSpace) {
    ScreenReader reader;
    auto& update = app->global<UiUpdate>();
    update.set_release_available(true);
    update.set_dev_build_available(true);
    update.set_use_dev_build(true);
    update.set_version_open_tick(update.get_version_open_tick() + 1);
    settle();
    ASSERT_EQ(open_popup_types(), QStringList{"UpdateVersionPopup"});
    const auto release = ScreenReader::find(first("UpdateVersionPopup"), QAccessible::RadioButton, "Produkcyjna / release");
    ASSERT_EQ(release.size(), 1u);
    auto checked = [](QQuickItem* item) { return QAccessible::queryAccessibleInterface(item)->state().checked; };
    EXPECT_FALSE(checked(release.front())) << "the development build is the default";

    key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_TRUE(checked(release.front()));
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "Aktualizuj");
    key(Qt::Key_Space);
    settle();
    EXPECT_FALSE(update.get_use_dev_build()) << "the release build is downloaded";
    EXPECT_EQ(open_popup_types(), QStringList{"UpdateProgressPopup"});

    // A build that is not offered is no Tab stop.
    for (QObject* popup : open_popups()) QMetaObject::invokeMethod(popup, "close");
    update.set_dev_build_available(false);
    update.set_version_open_tick(update.get_version_open_tick() + 1);
    settle();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "Aktualizuj");
}

}  // namespace
}  // namespace quorv::test
