// The devices page in the real window over rows set in the globals (no recorder threads): the
// cards' titles and parts, the buttons' enabled rules and clicks, the page's popups and their keys.
#include "contract/shared_globals.h"
#include "support/child_items.h"
#include "support/page_window.h"
#include "support/screen_reader.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Rows written into the UiDevices globals become cards in a real window, and the tests read those
// cards, click them or press keys on them. What the page asks of a controller arrives in callbacks
// that the tests register, mostly appending to a string list, so the order of calls is checked
// along with their arguments. Popups are opened by counters called ticks: a change of the value
// opens one, and the globals it shows must be written before that. After a change, settle() has to
// run before popups or rebuilt cards are looked at, and the delete question needs a timed wait on
// top. The printer here makes failed QString comparisons readable.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorv::test {
namespace {

// The cases use connection 1 for HID, 2 for CDC and 3 for a recorder on the network, the last with
// wifi set instead of usb. Other members of the row keep their defaults, so a test sets the one it
// is about after this call.
UiDeviceRow recorder(std::string mac, int model, int connection, bool usb, bool wifi = false, std::string alias = "") {
    UiDeviceRow row;
    row.mac = std::move(mac);
    row.model_number = model;
    row.connection = connection;
    row.usb_attached = usb;
    row.wifi_reachable = wifi;
    row.alias = std::move(alias);
    return row;
}

class DevicesPage : public ::testing::Test, public PageWindow {
protected:
    void SetUp() override { start(); }
    void TearDown() override { close_window(); }

    // A fresh window in the scheme that QUORV_COLOR_SCHEME names, or the platform's.
    void start() {
        // The previous app goes before the next is loaded, so a test may call start() again
        // midway. Cards and items fetched earlier must not be used after that.
        app.reset();
        ASSERT_NO_FATAL_FAILURE(load_window());
        set_window(app->window());
        app->window()->show();
        devices().set_startup_flag_a(true);
        devices().set_startup_flag_b(true);
        app->navigate(static_cast<int>(Page::Devices));
        settle();
    }

    UiDevices& devices() { return app->global<UiDevices>(); }

    // Replaces the whole list rather than adding to it. Fetch the cards again afterwards, as the
    // tests do, instead of keeping a pointer from the rows before.
    void show_rows(std::vector<UiDeviceRow> rows) {
        devices().set_connected_devices(std::move(rows));
        settle();
    }
    static void settle() {
        // One round can post further events, such as a binding that builds an item, so several are
        // run. Deferred deletes are sent explicitly because processEvents() leaves them out. No
        // time is waited, so something behind a timer may still be pending afterwards.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    std::vector<QObject*> cards() const { return of_type("DeviceCard"); }
    // The delete question opens once the recorder's events are counted, or after a short wait
    // without the count, as here, where no database counts them.
    bool delete_question_opened() {
        // Runs the event loop until the question is open and returns at once then; after 5 seconds
        // it gives up and returns false. settle() would not do, since it does not wait out the
        // delay.
        return QTest::qWaitFor([&] { return open_page_popups().contains("DeleteDevicePopup"); }, 5000);
    }
    void ask_delete(QObject* card) {
        click(in(card, "delete_button"));
        // A question that does not open is recorded as a failure but does not stop the calling
        // test, so callers that depend on it check the open popups themselves.
        EXPECT_TRUE(delete_question_opened());
    }
    // Null stands for an item that is not shown, and the tests use that to check that a part is
    // absent. Where the part is expected, the result is used directly.
    static QQuickItem* in(QObject* card, const char* name) { return visible_child(card, name); }
    static QString text(QQuickItem* item) { return test::text_of(item); }
    void close_popups() {
        // Takes popups of every kind, including results that open_page_popups() does not list.
        // QQuickPopup is declared in Qt's private headers, hence the match by class name and the
        // call of close by name.
        for (QObject* popup : all([](QObject* o) { return o->inherits("QQuickPopup"); }))
            QMetaObject::invokeMethod(popup, "close");
        settle();
    }
    // The popups of the devices page that are open (their class names), in creation order.
    QStringList open_page_popups() const {
        QStringList names;
        // The names come out grouped in the order of this list: an alias popup is listed before a
        // delete question even if it opened later. Expected lists must follow that order. Result
        // popups are left out and have to be looked up by type.
        for (const char* type : {"DeviceAliasPopup", "DeleteDevicePopup", "WifiPanel", "ForceFirmwarePopup",
                                 "EraseFlashPopup"})
            for (QObject* o : of_type(type))
                if (o->property("opened").toBool()) names << type;
        return names;
    }
};

// The card has two names: its title, with MAC and alias spelled out, and the shorter device_text,
// which popups and callbacks use. The short one takes the alias if there is one and the MAC
// otherwise.
TEST_F(DevicesPage, CardTitleAndNamesFollowTheRow) {
    struct Case {
        UiDeviceRow row;
        QString title;
        QString device_text;
        bool known_model;
    };
    // While connecting, the row has a port or model name in place of a MAC. The title then drops
    // both MAC and alias and says that a connection is being made.
    auto connecting = recorder("COM7", 0, 2, true);
    connecting.aux_flag_a = true;
    auto connecting_hid = recorder("K512", 512, 1, true);
    connecting_hid.aux_flag_a = true;
    // The edges lie close together. Eight characters are too few for a MAC and read as unknown,
    // nine are shown as they are. On connection 2 the models 0, 512 and 515 all read K512W, while
    // 514 on connection 0 is unknown. A HID recorder is named by its mac field, so "K512" wins
    // over model 513, and its alias "Brama" is not shown.
    const std::vector<Case> cases{
        {recorder("24:0A:C4:12:34:56", 513, 2, true, false, "Hala A"),
         "Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)", "K513W (Hala A)", true},
        {recorder("00:11:22:33:44:55", 512, 2, false), "Rejestrator K512W (MAC: 00:11:22:33:44:55) (ALIAS: --)",
         "K512W (MAC:00:11:22:33:44:55)", true},
        {recorder("A1:B2:C3:D4:E5:F6", 513, 3, false, true, "Hala"), "Rejestrator K513WiFi (MAC: A1:B2:C3:D4:E5:F6) (ALIAS: Hala)",
         "K513WiFi (Hala)", true},
        {recorder("K512", 513, 1, true, false, "Brama"), "Rejestrator K512", "K512", false},
        {recorder("12345678", 512, 0, false), "Rejestrator K512W (MAC: nieznany) (ALIAS: --)", "K512W (MAC: nieznany)", true},
        {recorder("123456789", 515, 2, false), "Rejestrator K512W (MAC: 123456789) (ALIAS: --)", "K512W (MAC:123456789)", true},
        {recorder("00:11:22:33:44:55", 514, 0, false), "Rejestrator 00:11:22:33:44:55", "Nieznany (MAC:00:11:22:33:44:55)", false},
        {connecting, "Rejestrator K51xW — nawiązywanie połączenia", "K512W (MAC: nieznany)", true},
        {connecting_hid, "Rejestrator K51x — nawiązywanie połączenia", "K512", false},
    };
    for (const Case& c : cases) {
        show_rows({c.row});
        ASSERT_EQ(cards().size(), 1u);
        QObject* card = cards().front();
        EXPECT_EQ(text(in(card, "card_title")), c.title);
        EXPECT_EQ(card->property("device_text").toString(), c.device_text) << c.title.toStdString();
        EXPECT_EQ(card->property("known_model").toBool(), c.known_model) << c.title.toStdString();
        // The indicator and the delete button exclude each other: a recorder that is still
        // connecting cannot be deleted.
        const bool connecting_row = c.row.aux_flag_a;
        EXPECT_EQ(in(card, "connecting_indicator") != nullptr, connecting_row) << c.title.toStdString();
        EXPECT_EQ(in(card, "delete_button") == nullptr, connecting_row) << c.title.toStdString();
    }
}

TEST_F(DevicesPage, FirmwareLineCells) {
    struct Case {
        const char* name;
        std::function<void(UiDeviceRow&)> set;
        QStringList cells;  // the visible cells after the version text
    };
    // The flags have an order of precedence. An installed offer counts as current, a running
    // download hides every cell, and a new check hides the failure of the last one. A HID recorder
    // shows its own "current" cell and ignores an offer, so setting update_available there changes
    // nothing.
    const std::vector<Case> cases{
        {"current", [](UiDeviceRow&) {}, {"firmware_current_b"}},
        {"checking", [](UiDeviceRow& r) { r.aux_flag_b = true; }, {"firmware_checking"}},
        {"checking with an offer", [](UiDeviceRow& r) { r.aux_flag_b = r.update_available = true; },
         {"firmware_checking", "firmware_available"}},
        {"offer", [](UiDeviceRow& r) { r.update_available = true; }, {"firmware_available"}},
        {"offer installed", [](UiDeviceRow& r) { r.update_available = r.update_done = true; }, {"firmware_current_b"}},
        {"forced download", [](UiDeviceRow& r) { r.downloading = true; }, {}},
        {"restarting", [](UiDeviceRow& r) { r.restarting = true; }, {"firmware_current_b"}},
        {"HID recorder", [](UiDeviceRow& r) { r.connection = 1; r.update_available = true; }, {"firmware_current_a"}},
        // A check that could not fetch the manifest calls nothing up to date; an earlier offer stands.
        {"check failed", [](UiDeviceRow& r) { r.firmware_check_failed = true; }, {"firmware_check_failed"}},
        {"check failed with an offer", [](UiDeviceRow& r) { r.firmware_check_failed = r.update_available = true; },
         {"firmware_available", "firmware_check_failed"}},
        {"check failed, checking again", [](UiDeviceRow& r) { r.firmware_check_failed = r.aux_flag_b = true; },
         {"firmware_checking"}},
    };
    for (const Case& c : cases) {
        auto row = recorder("24:0A:C4:12:34:56", 513, 2, true);
        row.firmware_text = "1.0.7";
        // The number the offer names: 9 here gives "dostępna wersja 9", independent of the
        // installed 1.0.7.
        row.aux_number_c = 9;
        // Applied after the defaults, so a case can override them; the HID one changes the
        // connection from 2 to 1 this way.
        c.set(row);
        show_rows({row});
        QObject* card = cards().front();
        EXPECT_EQ(text(in(card, "firmware_text")), "Wersja firmware: 1.0.7") << c.name;
        QStringList shown;
        // The shown cells are collected in this order, so a case with two cells must list the
        // offer before the failed check.
        for (const char* cell : {"firmware_current_a", "firmware_checking", "firmware_available", "firmware_check_failed",
                                 "firmware_current_b"})
            if (in(card, cell)) shown << cell;
        EXPECT_EQ(shown, c.cells) << c.name;
        if (in(card, "firmware_available")) {
            EXPECT_EQ(text(in(card, "firmware_available")), "→ dostępna wersja 9") << c.name;
        }
        if (QQuickItem* failed = in(card, "firmware_check_failed")) {
            EXPECT_EQ(text(failed), "nie udało się sprawdzić wersji") << c.name;
            EXPECT_EQ(failed->property("color").value<QColor>(), QColor("#FF5722")) << c.name;
        }
    }
    auto unread = recorder("24:0A:C4:12:34:56", 513, 2, false);
    show_rows({unread});
    EXPECT_EQ(in(cards().front(), "firmware_text"), nullptr) << "no firmware line while not connected";
    // Attached but with no version read yet: the line appears with a placeholder, and the status
    // text has a line of its own beside it.
    unread.usb_attached = true;
    unread.status_text = "Brak firmware dla tego modelu";
    show_rows({unread});
    EXPECT_EQ(text(in(cards().front(), "firmware_text")), "sprawdzanie wersji...");
    EXPECT_EQ(text(in(cards().front(), "device_message")), "Brak firmware dla tego modelu");
}

TEST_F(DevicesPage, ButtonsAreEnabledByTheirRules) {
    struct Case {
        const char* name;
        UiDeviceRow row;
        // firmware update, WiFi, alias, clock, fetch, delete, WiFi reset, firmware file, erase; '-' absent
        std::string enabled;
    };
    // An upload takes away just the two buttons that send firmware, the first and the eighth:
    // "111110111" becomes "011110101".
    auto busy = recorder("24:0A:C4:12:34:56", 513, 2, true);
    busy.uploading = true;
    // Delete, the sixth place, is enabled only for the recorder that is not attached, and there it
    // is the only one. On the network the WiFi reset and the erase are off while the firmware file
    // stays on. For HID the first three buttons do not exist at all, which differs from being
    // disabled.
    const std::vector<Case> cases{
        {"CDC attached", recorder("24:0A:C4:12:34:56", 513, 2, true), "111110111"},
        {"CDC not attached", recorder("24:0A:C4:12:34:56", 513, 2, false), "000001000"},
        {"on the network", recorder("A1:B2:C3:D4:E5:F6", 513, 3, false, true), "111110010"},
        {"HID attached", recorder("K512", 512, 1, true), "---110001"},
        {"CDC uploading", busy, "011110101"},
    };
    const std::vector<const char*> buttons{"firmware_update_button", "wifi_config_button", "change_alias_button",
                                           "sync_time_button",       "fetch_events_button", "delete_button",
                                           "wifi_reset_button",      "firmware_file_button", "erase_button"};
    for (const Case& c : cases) {
        show_rows({c.row});
        std::string enabled;
        for (const char* name : buttons) {
            QQuickItem* button = in(cards().front(), name);
            // A missing button must give a character too, or the places after it would shift
            // against the expected string.
            enabled += !button ? '-' : button->isEnabled() ? '1' : '0';
        }
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
}

TEST_F(DevicesPage, CardActionsArePushButtonsFoundByRoleAndNameAndPressedBySpace) {
    ScreenReader reader;
    QStringList calls;
    auto& d = devices();
    d.on_sync_time([&](const QString& mac) { calls << "sync_time " + mac; });
    d.on_fetch_device_events([&](const QString& mac) { calls << "fetch " + mac; });
    d.on_open_wifi_config([&](const QString& mac) { calls << "open_wifi " + mac; });
    // Alias and delete have no callback; the page writes the recorder's key and then changes a
    // tick. Reading the key inside the change signal proves that it was written first.
    QObject::connect(&d, &UiDevices::alias_open_tick_changed, [&] { calls << "alias " + d.get_alias_device_key(); });
    QObject::connect(&d, &UiDevices::delete_open_tick_changed, [&] { calls << "delete " + d.get_delete_device_key(); });
    const QString mac = "24:0A:C4:12:34:56";
    auto attached = recorder(mac.toStdString(), 513, 2, true, false, "Hala A");
    // The WiFi button needs at least this version; with 1.0.4 it reports that the firmware is too
    // old and does not open the configuration.
    attached.firmware_text = "1.0.5";
    // The delete button is disabled while a recorder is attached, so its case needs a row that is
    // not.
    const auto gone = recorder(mac.toStdString(), 513, 2, false);
    struct Case {
        const char* caption;
        UiDeviceRow row;
        QString call;
    };
    for (const Case& c : {Case{"Synchronizuj czas", attached, "sync_time " + mac}, Case{"Pobierz zdarzenia", attached, "fetch " + mac},
                          Case{"Konfiguracja Wi-Fi", attached, "open_wifi " + mac}, Case{"Zmień alias", attached, "alias " + mac},
                          Case{"Usuń", gone, "delete " + mac}}) {
        show_rows({c.row});
        // Found as a screen reader would find it, by role and name. Exactly one match also means
        // that no second button on the card bears the same name.
        const auto found = ScreenReader::find(cards().front(), QAccessible::Button, c.caption);
        ASSERT_EQ(found.size(), 1u) << c.caption;
        QQuickItem* button = found.front();
        EXPECT_TRUE(button->inherits("QQuickButton")) << c.caption << ": the standard push button";
        EXPECT_TRUE(button->activeFocusOnTab()) << c.caption;
        EXPECT_EQ(button->height(), 30) << c.caption;
        // As wide as the caption needs (the layout keeps whole pixels), the delete button at least 80.
        EXPECT_NEAR(button->width(), std::max(c.caption == QString("Usuń") ? 80.0 : 0.0, button->implicitWidth()), 1) << c.caption;
        calls.clear();
        button->forceActiveFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        settle();
        // Only the first call is compared. value(0) gives an empty string when nothing was called,
        // so a dead button fails here instead of reading past the end of the list.
        EXPECT_EQ(calls.value(0), c.call) << c.caption;
        close_popups();
    }
}

TEST_F(DevicesPage, TheReaderTileTheFirmwareButtonAndTheServiceCaptionsKeepTheirSizes) {
    UiReaderRow tile_row;
    tile_row.reader_key = "1";
    tile_row.name = "Czytnik RFID K620";
    devices().set_keyboard_reader_rows({tile_row});
    show_rows({recorder("24:0A:C4:12:34:56", 513, 2, true)});
    auto* tile = qobject_cast<QQuickItem*>(of_type("KeyboardReaderStatus").front());
    QQuickItem* column = tile->childItems().front();
    EXPECT_EQ(tile->height(), column->implicitHeight() + 48) << "its padding and the row's 24 px";

    // The firmware button: its caption and 24 px, at least 80.
    for (const char* caption : {"OK", "Aktualizuj oprogramowanie"}) {
        app->global<UiTexts>().set_btn_update_firmware(caption);
        lay_out();
        QQuickItem* button = in(cards().front(), "firmware_update_button");
        // The short caption needs less than 80 with its 24 px and gets the minimum; the long one
        // sets the width itself.
        const qreal caption_width = visible_child(button, "caption")->implicitWidth();
        EXPECT_EQ(button->width(), std::max(80.0, caption_width + 24)) << caption;
    }
    // The loop ended on the long caption, so this also checks that the button shrinks back to its
    // minimum.
    app->global<UiTexts>().set_btn_update_firmware("OK");
    lay_out();
    EXPECT_EQ(in(cards().front(), "firmware_update_button")->width(), 80) << "a short caption";

    // The service buttons keep 160 px and show their captions whole at the default font; one that
    // does not fit ends in "…" inside the border.
    for (const char* name : {"wifi_reset_button", "firmware_file_button", "erase_button"}) {
        QQuickItem* button = in(cards().front(), name);
        QQuickItem* caption = visible_child(button, "caption");
        EXPECT_EQ(button->width(), 160) << name;
        EXPECT_FALSE(caption->property("truncated").toBool()) << name << ": " << caption->property("text").toString().toStdString();
        EXPECT_EQ(caption->width(), caption->implicitWidth()) << name;
    }
    QQuickItem* erase = in(cards().front(), "erase_button");
    erase->setProperty("text", "Wyczyść FLASH zdarzeń rejestratora");
    lay_out();
    QQuickItem* caption = visible_child(erase, "caption");
    EXPECT_TRUE(caption->property("truncated").toBool());
    // The button is 160 wide with a border of 1 px, so the shortened caption has to stay between 1
    // and 159.
    EXPECT_GE(caption->x(), 1);
    EXPECT_LE(caption->x() + caption->width(), 159);
}

// The callbacks record the globals as they stand at the moment of the call. If the page wrote a
// member after calling, the list would hold the older value.
TEST_F(DevicesPage, ClicksWriteTheirMembersBeforeTheCallbacks) {
    QStringList calls;
    auto& d = devices();
    d.on_sync_time([&](const QString& mac) { calls << "sync_time " + mac; });
    d.on_fetch_device_events([&](const QString& mac) { calls << "fetch " + mac + " / " + d.get_action_device_text(); });
    d.on_erase_flash([&](const QString& mac) { calls << "erase " + mac + " / " + d.get_action_device_text(); });
    d.on_wifi_reset([&](const QString& mac) { calls << "reset " + mac + " / " + d.get_wifi_device_text(); });
    d.on_import_firmware([&](const QString& mac) { calls << "file " + mac + " / " + d.get_action_device_text(); });
    d.on_open_wifi_config([&](const QString& mac) { calls << "open_wifi " + mac + " / " + d.get_wifi_device_key(); });
    // By the time a scan is asked for, the list already holds the line saying that it is under
    // way, so networks of an earlier scan are not on show while waiting.
    d.on_scan_wifi_networks([&](const QString& mac) { calls << "scan " + mac + " / " + d.get_wifi_networks().join(","); });
    d.on_wifi_needs_firmware([&] { calls << "needs_firmware / " + d.get_wifi_device_text(); });
    d.on_wifi_panel_action([&](bool open) { calls << QString("panel %1 / form '%2'").arg(open).arg(d.get_wifi_form_ssid()); });
    app->global<UiFirmware>().on_update_firmware([&](const QString& mac) { calls << "update " + mac + " / " + d.get_action_device_text(); });

    auto row = recorder("24:0A:C4:12:34:56", 513, 2, true, false, "Hala A");
    row.firmware_number = 4;  // the USB byte 4 shows 1.0.5
    row.firmware_text = "1.0.5";
    row.update_available = true;
    show_rows({row});
    QObject* card = cards().front();
    for (const char* name : {"sync_time_button", "fetch_events_button", "wifi_reset_button", "firmware_file_button",
                             "firmware_update_button"})
        click(in(card, name));
    // An old name is left in the form on purpose: the recorded '' shows that opening the panel
    // clears it before panel_action is called.
    d.set_wifi_form_ssid("stara");
    click(in(card, "wifi_config_button"));
    settle();
    const QString mac = "24:0A:C4:12:34:56";
    // The last three entries all come from the one WiFi click, in the order the page must keep:
    // the configuration is requested, the scan starts, and the panel reports itself open.
    EXPECT_EQ(calls, (QStringList{"sync_time " + mac, "fetch " + mac + " / K513W (Hala A)",
                                  "reset " + mac + " / K513W (Hala A)", "file " + mac + " / K513W (Hala A)",
                                  "update " + mac + " / K513W (Hala A)", "open_wifi " + mac + " / " + mac,
                                  "scan " + mac + " / Skanowanie sieci…", "panel 1 / form ''"}));
    EXPECT_EQ(open_page_popups(), QStringList{"WifiPanel"});
    click(named("wifi_close_button"));  // the panel's cancel
    settle();
    EXPECT_EQ(calls.last(), "panel 0 / form ''");
    EXPECT_FALSE(d.get_wifi_panel_open());
    EXPECT_TRUE(open_page_popups().isEmpty());

    calls.clear();
    row.firmware_text = "1.0.4";
    // With no offer, the firmware button no longer updates at once but asks first. The forced
    // update at the end of this test relies on this row.
    row.update_available = false;
    show_rows({row});
    const int wifi_tick = d.get_wifi_open_tick();
    click(in(cards().front(), "wifi_config_button"));
    EXPECT_EQ(calls, QStringList{"needs_firmware / K513W (Hala A)"});
    // The unchanged tick is what shows that the panel was not opened for firmware that is too old.
    EXPECT_EQ(d.get_wifi_open_tick(), wifi_tick);

    // Erasing asks first; the confirmation names the recorder as its card does.
    calls.clear();
    // Emptied so that the name recorded after the confirmation must have been written by the erase
    // itself and cannot be left over from the earlier clicks.
    d.set_action_device_text("");
    click(in(cards().front(), "erase_button"));
    settle();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(open_page_popups(), QStringList{"EraseFlashPopup"});
    // Closed popups may still be around, so the newest of the type is taken.
    EXPECT_EQ(of_type("EraseFlashPopup").back()->property("title").toString(),
              "Rejestrator K513W (MAC: 24:0A:C4:12:34:56) (ALIAS: Hala A)");
    click(named("erase_confirm_button"));
    settle();
    EXPECT_EQ(calls, QStringList{"erase " + mac + " / K513W (Hala A)"});
    EXPECT_TRUE(open_page_popups().isEmpty());

    // Forced update: the texts, then the tick, then the popup's Continue.
    calls.clear();
    // The test's own write is a change and opens the popup, which is cancelled before the click
    // that matters. At the largest int the page cannot add one: the value stays, no change is
    // signalled and nothing opens.
    d.set_force_firmware_tick(2147483647);
    settle();
    click(named("cancel_button"));
    settle();
    click(in(cards().front(), "firmware_update_button"));
    settle();
    EXPECT_EQ(d.get_force_firmware_tick(), 2147483647) << "saturates";
    EXPECT_TRUE(open_page_popups().isEmpty()) << "no change, no popup";
    // Away from the limit the same click counts 5 up to 6. This write opens a popup as well, so it
    // is cancelled first.
    d.set_force_firmware_tick(5);
    settle();
    click(named("cancel_button"));
    settle();
    click(in(cards().front(), "firmware_update_button"));
    settle();
    EXPECT_EQ(d.get_firmware_target_key(), mac);
    EXPECT_EQ(d.get_firmware_target_text(), "K513W (Hala A)");
    EXPECT_EQ(d.get_force_firmware_tick(), 6);
    // Nothing is sent until Continue is pressed; the click only names the target and raises the
    // tick.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(open_page_popups(), QStringList{"ForceFirmwarePopup"});
    click(named("continue_button"));
    settle();
    EXPECT_EQ(calls, QStringList{"update " + mac + " / K513W (Hala A)"});
}

TEST_F(DevicesPage, EachTickOpensAFreshPopupOfItsKindOnly) {
    // The size of the step does not matter: going from the start value straight to 7 is one change
    // and opens one popup.
    devices().set_alias_open_tick(7);
    settle();
    EXPECT_EQ(open_page_popups(), QStringList{"DeviceAliasPopup"}) << "a change while running opens it";
    {
        // A page built while the ticks are not zero opens nothing for them.
        QQmlComponent component(qmlEngine(app->window()), QUrl("qrc:/Quorv/ui/devices/DevicesPage.qml"));
        // This second page shares the globals, where the alias tick is already 7. Only changes
        // after a page is built count, so the one alias popup still belongs to the first page. The
        // pointer destroys the late page at the end of the block, before the ticks change again.
        std::unique_ptr<QObject> late(component.create());
        ASSERT_TRUE(late) << component.errorString().toStdString();
        settle();
        EXPECT_EQ(of_type("DeviceAliasPopup").size(), 1u);
    }

    // Kept only to compare addresses later; the popup may be gone by then, so it must not be used.
    QObject* first = of_type("DeviceAliasPopup").front();
    devices().set_delete_open_tick(devices().get_delete_open_tick() + 1);
    EXPECT_TRUE(delete_question_opened());
    EXPECT_EQ(open_page_popups(), (QStringList{"DeviceAliasPopup", "DeleteDevicePopup"}));
    // Down from 7 to 1: the page reacts to a different value, not to a larger one.
    devices().set_alias_open_tick(1);  // lower counts too
    settle();
    EXPECT_EQ(open_page_popups(), (QStringList{"DeviceAliasPopup", "DeleteDevicePopup"}));
    std::vector<QObject*> aliases;
    for (QObject* o : of_type("DeviceAliasPopup"))
        if (o->property("opened").toBool()) aliases.push_back(o);
    ASSERT_EQ(aliases.size(), 1u);
    EXPECT_NE(aliases.front(), first) << "a fresh popup replaces the open one";
}

TEST_F(DevicesPage, AliasPopupStatesAndKeys) {
    QStringList saves;
    auto& d = devices();
    // The last argument is recorded as 0 for a first save and 1 for one that goes ahead despite a
    // duplicate.
    d.on_save_alias([&](const QString& mac, const QString& alias, bool force) {
        saves << QString("%1 %2 %3").arg(mac, alias).arg(force);
    });
    // Key, name and initial text have to be in place before the tick, since the tick opens the
    // popup that shows them.
    d.set_alias_device_key("24:0A:C4:12:34:56");
    d.set_alias_device_text("K513W (Hala A)");
    d.set_alias_initial_text("Hala A");
    d.set_alias_open_tick(d.get_alias_open_tick() + 1);
    settle();
    QObject* popup = of_type("DeviceAliasPopup").front();
    EXPECT_EQ(popup->property("title").toString(), "Rejestrator K513W (Hala A)");
    QQuickItem* field = named("alias_field");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->size(), QSizeF(280, 30));
    EXPECT_EQ(text(field), "Hala A");

    // Typing stops at 32 characters, a paste may bring more.
    click(field);
    key(Qt::Key_A, Qt::ControlModifier);
    // The letter takes two bytes in UTF-8, so 32 of them make 64 bytes and the limit is shown to
    // count characters. The 33rd is dropped without changing the text.
    type(QString(32, QChar(0x017C)));  // ż
    type(QString(QChar(0x017C)));
    EXPECT_EQ(text(field), QString(32, QChar(0x017C)));
    key(Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString(40, 'x'));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(field), QString(40, 'x'));
    key(Qt::Key_A, Qt::ControlModifier);
    type("Hala B");

    click(named("save_button"));
    EXPECT_EQ(saves, QStringList{"24:0A:C4:12:34:56 Hala B 0"});
    // From the save until an answer arrives the popup waits: the field is locked, and neither
    // Return nor the button sends a second request.
    EXPECT_FALSE(field->isEnabled());
    key(Qt::Key_Return);
    click(named("save_button"));
    EXPECT_EQ(saves.size(), 1) << "nothing is sent again while waiting";

    // The answer that the alias is taken comes as a tick. It turns the same button into
    // "Kontynuuj", and the next confirmation repeats the save with force set.
    d.set_alias_check_tick(d.get_alias_check_tick() + 1);  // another recorder bears it
    settle();
    EXPECT_EQ(text(named("alias_warning")),
              "Ten alias jest już w użyciu. W systemie będą widoczne urządzenia o tej samej nazwie. Czy kontynuować?");
    EXPECT_EQ(text(named("save_button")), "Kontynuuj");
    key(Qt::Key_Return);
    EXPECT_EQ(saves.last(), "24:0A:C4:12:34:56 Hala B 1");

    // The text goes in before the tick that announces it. The trailing space makes it differ from
    // the success code, so it counts as a failure.
    d.set_alias_text("OK_ALIAS ");
    d.set_alias_popup_tick(d.get_alias_popup_tick() + 1);
    settle();
    EXPECT_EQ(text(named("alias_result")), "Nie udało się zapisać aliasu urządzenia.") << "only OK_ALIAS exactly";
    // Once there is a result nothing is left to cancel, so the popup keeps a single button that
    // closes it.
    EXPECT_EQ(named("cancel_button"), nullptr);
    EXPECT_EQ(text(named("save_button")), "Zamknij");
    key(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(open_page_popups().isEmpty());
}

TEST_F(DevicesPage, DeletePopupConfirmsWithReturnOrDeleteAndEscapeOnlyCloses) {
    QStringList deleted;
    devices().on_delete_device([&](const QString& mac) { deleted << mac; });
    show_rows({recorder("00:11:22:33:44:55", 513, 2, false, false, "Stary")});
    // Three rounds, two deletions: Escape comes first and must add nothing, then Delete and Return
    // each confirm once.
    for (Qt::Key confirm : {Qt::Key_Escape, Qt::Key_Delete, Qt::Key_Return}) {
        ask_delete(cards().front());
        ASSERT_EQ(open_page_popups(), QStringList{"DeleteDevicePopup"});
        EXPECT_EQ(of_type("DeleteDevicePopup").back()->property("title").toString(), "Rejestrator K513W (Stary)");
        key(confirm);
        settle();
        EXPECT_TRUE(open_page_popups().isEmpty());
    }
    EXPECT_EQ(deleted, (QStringList{"00:11:22:33:44:55", "00:11:22:33:44:55"}));

    // An empty caption removes the Cancel button from this popup. Escape must still only close it,
    // or the last button left would be confirmed by mistake.
    app->global<UiTexts>().set_btn_cancel("");
    ask_delete(cards().front());
    EXPECT_EQ(named("cancel_button"), nullptr);
    key(Qt::Key_Escape);
    settle();
    EXPECT_TRUE(open_page_popups().isEmpty());
    EXPECT_EQ(deleted.size(), 2) << "Escape never confirms";
}

TEST_F(DevicesPage, AResultWaitsForTheDeleteQuestionButShowsOverTheWifiPanelWhichHoldsATagsQuestion) {
    // Counts open popups of one type, for the result and tag popups that open_page_popups() does
    // not list. Each open one adds 1 to the sum.
    auto shown = [&](const char* type) {
        int n = 0;
        for (QObject* o : of_type(type)) n += o->property("opened").toBool();
        return n;
    };
    show_rows({recorder("24:0A:C4:12:34:56", 513, 2, false, false, "Hala A")});
    ask_delete(cards().front());
    ASSERT_EQ(open_page_popups(), QStringList{"DeleteDevicePopup"});
    // The result is held back, not dropped: it is absent while the question is open and appears
    // once Escape has answered it.
    app->invoke_show_time_sync("OK_TIME_SYNC", "K513W (Hala A)");
    settle();
    EXPECT_EQ(shown("TimeSyncPopup"), 0) << "the question is answered first";
    key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("TimeSyncPopup"), 1);
    close_popups();

    // The tick is raised directly because the row is not attached, which leaves its WiFi button
    // disabled.
    devices().set_wifi_open_tick(devices().get_wifi_open_tick() + 1);  // the recorder's WiFi configuration
    settle();
    ASSERT_EQ(open_page_popups(), QStringList{"WifiPanel"});
    app->invoke_show_wifi_result("INVALID_WIFI");
    settle();
    EXPECT_EQ(shown("WifiResultPopup"), 1) << "the panel's own failure shows while it stays open";
    EXPECT_EQ(open_page_popups(), QStringList{"WifiPanel"});

    // This closes the result. The panel stays open, its own button being named wifi_close_button,
    // and so the next call meets the panel alone.
    click(named("close_button"));
    app->invoke_show_new_tag("00000000D1", "");
    settle();
    EXPECT_EQ(shown("NewTagPopup"), 0) << "a tag's question does not take the panel's keys";
    // Closing the panel releases the waiting tag popup, which still has the tag it was asked
    // about.
    for (QObject* panel : of_type("WifiPanel")) QMetaObject::invokeMethod(panel, "close");
    settle();
    EXPECT_EQ(shown("NewTagPopup"), 1);
    EXPECT_EQ(text(named("tag_field")), "00000000D1");
}

TEST_F(DevicesPage, ClockAndErasePopups) {
    app->invoke_show_time_sync("OK_TIME_SYNC", "K513W (Hala A)");
    settle();
    EXPECT_EQ(text(named("result_line")), "Czas został zsynchronizowany");
    EXPECT_EQ(item("close_button")->width(), 191);
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(named("result_line"), nullptr);
    // Codes are matched exactly here as well, so lower case reads as a failed synchronisation.
    app->invoke_show_time_sync("ok_time_sync", "");
    settle();
    EXPECT_EQ(text(named("result_line")), "Synchronizacja czasu nie powiodła się");
    key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(named("result_line"), nullptr);

    devices().set_action_device_text("");
    app->invoke_show_device_clear("ERR_ERASE_FLASH");
    settle();
    EXPECT_EQ(text(named("result_line")), "Czyszczenie FLASH nie powiodło się");
    EXPECT_EQ(item("close_button")->width(), 160);
    // Unlike the clock popup, this one ignores Escape and Return and has to be closed with its
    // button.
    key(Qt::Key_Escape);
    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(text(named("result_line")), "Czyszczenie FLASH nie powiodło się") << "no key handling";
    click(named("close_button"));
    settle();
    EXPECT_EQ(named("result_line"), nullptr);
}

TEST_F(DevicesPage, PopupTextsAreBoldTheAliasPopupKeepsACaptionlessCancelAndTheErasePopupFitsItsRows) {
    auto& d = devices();
    struct Case {
        const char* name;
        std::function<void()> open;
        std::vector<const char*> bold;  // the object names of its weight-700 texts
    };
    // A warning or result is a state of an alias popup that is already open, so those cases open
    // one and settle before raising the second tick. Each case starts with no popup open, because
    // the loop closes them all at its end.
    const std::vector<Case> cases{
        {"alias warning", [&] {
             d.set_alias_open_tick(d.get_alias_open_tick() + 1);
             settle();
             d.set_alias_check_tick(d.get_alias_check_tick() + 1);
         },
         {"alias_warning"}},
        {"alias result", [&] {
             d.set_alias_open_tick(d.get_alias_open_tick() + 1);
             settle();
             d.set_alias_popup_tick(d.get_alias_popup_tick() + 1);
         },
         {"alias_result"}},
        {"delete", [&] {
             d.set_delete_open_tick(d.get_delete_open_tick() + 1);
             EXPECT_TRUE(delete_question_opened());
         },
         {"delete_warning", "delete_usb_note"}},
        {"erase", [&] { app->invoke_show_device_clear("OK_ERASE_FLASH"); }, {"result_line"}},
    };
    for (const Case& c : cases) {
        c.open();
        settle();
        for (const char* text : c.bold) {
            QQuickItem* item = named(text);
            ASSERT_TRUE(item) << c.name << " " << text;
            EXPECT_EQ(item->property("font").value<QFont>().weight(), QFont::Bold) << c.name << " " << text;
        }
        close_popups();
    }

    // Title 30, result T, spacer 10, buttons 30, three spacings and the paddings: 128 + T.
    app->invoke_show_device_clear("ERR_ERASE_FLASH");
    settle();
    QObject* erase = of_type("DeviceClearPopup").back();
    EXPECT_EQ(erase->property("height").toReal(), 128 + item("result_line")->height());
    close_popups();

    // A title wider than the strip ends in "…" within it.
    d.set_alias_device_text("K513WiFi (Hala produkcyjna numer siedem, wejście od strony parkingu)");
    d.set_alias_open_tick(d.get_alias_open_tick() + 1);
    settle();
    QQuickItem* title = visible_child(of_type("DeviceAliasPopup").back(), "title");
    ASSERT_TRUE(title);
    // The title keeps this width however long the name is, and the text is cut instead of widening
    // the popup.
    EXPECT_EQ(title->width(), 392);
    EXPECT_TRUE(title->property("truncated").toBool());
    close_popups();

    // Without a cancel caption the alias popup keeps its Cancel, which still closes it.
    app->global<UiTexts>().set_btn_cancel("");
    // The alias popup differs from the delete question here, which loses its Cancel button when
    // the caption is empty.
    d.set_alias_open_tick(d.get_alias_open_tick() + 1);
    settle();
    QQuickItem* cancel = named("cancel_button");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(text(cancel), "");
    EXPECT_EQ(cancel->width(), 191);
    click(cancel);
    settle();
    EXPECT_TRUE(open_page_popups().isEmpty());
}

TEST_F(DevicesPage, CardAndDeleteButtonColoursFollowTheScheme) {
    struct Case {
        const char* scheme;
        const char* card;
        const char* title;
        const char* fill;
        const char* border;
    };
    for (const Case& c : {Case{"dark", "#292828", "#e8e8e8", "#6e2b22", "#b5483a"},
                          Case{"light", "#7c7b71", "#000000", "#f1b9b0", "#c0392b"}}) {
        ::setenv("QUORV_COLOR_SCHEME", c.scheme, 1);
        // The scheme is taken up when the window loads, so the variable is set first and a fresh
        // window is started for each case.
        start();
        show_rows({recorder("00:11:22:33:44:55", 513, 2, false)});
        QObject* card = cards().front();
        // QColor::name() gives lower-case #rrggbb without alpha, so the expected colours must be
        // written that way.
        EXPECT_EQ(card->property("color").value<QColor>().name(), c.card) << c.scheme;
        EXPECT_EQ(in(card, "card_title")->property("color").value<QColor>().name(), c.title) << c.scheme;
        ask_delete(card);
        QQuickItem* confirm = named("delete_confirm_button");
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->property("rest_color").value<QColor>().name(), c.fill) << c.scheme;
        EXPECT_EQ(confirm->property("border_color").value<QColor>().name(), c.border) << c.scheme;
        // The caption keeps its orange in both schemes; only fill and border change.
        EXPECT_EQ(confirm->property("caption_color").value<QColor>().name(), "#ff5722") << c.scheme;
        EXPECT_EQ(confirm->width(), 191);
    }
}

}  // namespace
}  // namespace quorv::test
