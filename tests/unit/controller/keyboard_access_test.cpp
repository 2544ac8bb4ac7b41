// The drawn buttons as a screen reader and a keyboard find them in the real window: their role,
// name and place in the Tab order, the navigation's keys, and a result popup's "Zamknij".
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
    QString focused_text() const {
        QQuickItem* item = app->window()->activeFocusItem();
        return item ? item->property("text").toString() : QString("<none>");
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

TEST_F(KeyboardAccess, AResultPopupsZamknijIsReachedByTabAndPressedBySpaceAlone) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Case> cases{
        {"erase", [this] { app->invoke_show_device_clear("ERR_ERASE_FLASH"); }},
        {"import", [this] { app->invoke_show_import_db_done(); }},
        {"fetch", [this] {
             app->invoke_show_fetch_events();
             app->set_fetch_finished(true);
         }},
        {"WiFi", [this] { app->invoke_show_wifi_result("OK_WIFI_RESET"); }},
    };
    for (const Case& c : cases) {
        c.open();
        settle();
        ASSERT_EQ(open_popups().size(), 1u) << c.name;
        key(Qt::Key_Return);
        key(Qt::Key_Escape);
        settle();
        EXPECT_EQ(open_popups().size(), 1u) << c.name << ": Return and Escape do nothing";
        key(Qt::Key_Tab);
        QQuickItem* focused = app->window()->activeFocusItem();
        ASSERT_TRUE(focused) << c.name;
        EXPECT_EQ(focused->objectName(), "close_button") << c.name;
        EXPECT_EQ(focused_text(), "Zamknij") << c.name;
        key(Qt::Key_Tab);
        EXPECT_EQ(app->window()->activeFocusItem(), focused) << c.name << ": Tab stays in the popup";
        key(Qt::Key_Return);
        settle();
        EXPECT_EQ(open_popups().size(), 1u) << c.name << ": not even on the button";
        key(Qt::Key_Space);
        settle();
        EXPECT_TRUE(open_popups().empty()) << c.name;
        app->set_fetch_finished(false);
    }
}

}  // namespace
}  // namespace quorv::test
