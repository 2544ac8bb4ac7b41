// "Konfiguracja Wi-Fi" in the real program: the card buttons, the WiFi panel with its views and the
// result popup, against a CDC recorder behind a pty and a network recorder on 127.0.0.1.
#include "common/log.h"
#include "support/log_capture.h"
#include "support/queued_work.h"
#include "usb/usb_frame.h"
#include "wired_recorders.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>

namespace quorv::test {
namespace {

// The MAC that add_cdc builds from its fixed first five bytes and the default last byte 0x56 of
// add_office_cdc. Cards are matched by exact text, so the upper-case hex and the colons matter.
const std::string kUsbMac = "24:0A:C4:12:34:56";
const QColor kGreen("#4CAF50");
const QColor kOrange("#FF5722");

// Turns the raw bytes of a recorder slot into text for comparison. In the tests below slot 1 holds
// the network name and slot 2 the password.
std::string text_of_slot(const sim::RecorderCore& core, std::uint8_t slot) {
    const auto bytes = core.nvs(slot);
    return std::string(bytes.begin(), bytes.end());
}

class WifiPanelWired : public WiredRecorders {
protected:
    void SetUp() override {
        WiredRecorders::SetUp();
        // With debug lines switched on, the checks that no password reaches the log cover the most
        // talkative output too.
        log::set_debug_enabled(true);
    }
    void TearDown() override {
        // The base class stops the program's threads first, so the debug switch goes back only
        // after they have ended and does not carry over into the next test.
        WiredRecorders::TearDown();
        log::set_debug_enabled(false);
    }

    // The CDC recorder 24:0A:C4:12:34:56 on the office network, seeing two networks.
    sim::RecorderCore& add_office_cdc(std::uint8_t last_byte = 0x56) {
        // No stored events: these tests need the recorder's row and its WiFi answers, not an event
        // download.
        auto& core = add_cdc(last_byte, 0);
        core.set_wifi(true, "Biuro");
        // Signal strength and name. The first test expects the panel to offer the names in this
        // order, "Biuro" and then "Dom".
        core.set_scan_results({{-40, "Biuro"}, {-70, "Dom"}});
        return core;
    }
    void show_devices() {
        // The cards are looked up and clicked by the steps that follow, so the page is laid out
        // before this returns.
        window->navigate(static_cast<int>(Page::Devices));
        driver.lay_out();
    }
    // Hides the base class's card_of, which takes a QString and skips cards that are still
    // connecting. This one returns the first card with the MAC, or null; the base class's own
    // helpers keep using theirs.
    QObject* card_of(const std::string& mac) const {
        for (QObject* card : driver.of_type("DeviceCard"))
            if (card->property("mac").toString().toStdString() == mac) return card;
        return nullptr;
    }
    // Searches all levels below the parent and passes over hidden items of the same name. The
    // parent must not be null; the result is null when no match is visible.
    static QQuickItem* in(QObject* parent, const char* name) {
        for (auto* item : parent->findChildren<QQuickItem*>(name))
            if (item->isVisible()) return item;
        return nullptr;
    }
    // Clicks the card's WiFi button.
    void click_wifi_button(const std::string& mac) {
        QObject* card = card_of(mac);
        // A failed ASSERT leaves this helper but not the calling test, which then fails at its
        // next check for a view.
        ASSERT_TRUE(card) << mac;
        driver.click(in(card, "wifi_config_button"));
    }
    // Looked up afresh on each call, because the views come and go while the panel changes state.
    QQuickItem* view(const char* name) const { return driver.named(name); }
    // Polls while the event loop runs, so the window can react in the meantime. Returns false
    // after the time limit, which is why callers wrap it in ASSERT_TRUE.
    bool shows(const char* name, int ms = 10000) { return wait_for([&] { return view(name) != nullptr; }, ms); }
    // A panel object that exists but is closed does not count, so null here means that no panel is
    // open.
    QObject* panel() const {
        for (QObject* o : driver.of_type("WifiPanel"))
            if (o->property("opened").toBool()) return o;
        return nullptr;
    }
    QString status_text() const { return text_named("wifi_status_text"); }
    // Needs the status text on screen: unlike status_text, which gives an empty string for a
    // missing item, this reads the item directly. Call it after shows("wifi_config_view").
    QColor status_colour() const { return view("wifi_status_text")->property("color").value<QColor>(); }
    QString result_text() const { return text_named("wifi_result_message"); }
    // Proof that the WiFi thread has handled what the window sent it before: what the window had
    // queued has run, then a rescan, as the panel's timer asks for one, reaches the recorder.
    bool wifi_thread_went_round(const sim::RecorderSim& recorder) {
        const auto scans = [&] {
            const auto requests = recorder.requests();
            return std::count_if(requests.begin(), requests.end(),
                                 [](const sim::RecorderSim::Request& r) { return r.target == "/api/wifiscan"; });
        };
        if (!queued_work_done()) return false;
        // Counted before the timer fires, so the scan it causes must raise the number above this
        // one, however many scans came earlier.
        const auto before = scans();
        QMetaObject::invokeMethod(panel()->findChild<QObject*>("rescan_timer"), "triggered");
        return wait_for([&] { return scans() > before; });
    }
    void close_result() {
        driver.click(driver.named("close_button"));
        // Waits for the message to disappear, so that the next click does not land while the popup
        // is still closing.
        wait_for([&] { return !driver.named("wifi_result_message"); });
    }
    // The click gives the field focus and the text is added to what it already holds. To replace
    // the content, a test selects it with Ctrl+A first.
    void type_into(const char* field, const QString& text) {
        driver.click(view(field));
        driver.type(text);
    }
    void paste_into(const char* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        driver.click(view(field));
        // Moves the cursor to the end, so the paste appends wherever the click had put the cursor.
        driver.key(Qt::Key_End);
        driver.key(Qt::Key_V, Qt::ControlModifier);
    }
    // Looks for the secret anywhere within a line, so one embedded in a longer text, such as a
    // JSON body, is found as well.
    void expect_no_secret(const LogCapture& log, const std::string& secret) {
        for (const auto& line : log.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
};

TEST_F(WifiPanelWired, UsbRecorderShowsItsStatusAndNetworksAndTakesANewNetwork) {
    auto& core = add_office_cdc();
    // The status answer waits, so the loading view is seen.
    core.set_fault(0xF8, sim::Fault{.delay = std::chrono::milliseconds(400)});
    start();
    ASSERT_TRUE(recorders_listed());
    show_devices();
    LogCapture log;

    // Read before the panel opens, because the panel's title is expected to repeat the card's own
    // text.
    const QString device_text = card_of(kUsbMac)->property("device_text").toString();
    click_wifi_button(kUsbMac);
    ASSERT_TRUE(shows("wifi_loading_view"));
    EXPECT_EQ(text_named("wifi_loading_text"), "Pobieranie statusu z urządzenia…");
    EXPECT_EQ(driver.item("title")->property("text").toString(), "Rejestrator " + device_text);
    EXPECT_EQ(view("wifi_loading_view")->height(), 491.4);

    ASSERT_TRUE(shows("wifi_config_view"));
    EXPECT_EQ(status_text(), "połączony z siecią Biuro");
    EXPECT_EQ(status_colour(), kGreen);
    QQuickItem* combo = view("wifi_networks_combo");
    // The networks come from a scan, separate from the status that ends the loading view, so the
    // list may fill after the view is shown.
    ASSERT_TRUE(wait_for([&] { return combo->property("count").toInt() == 2; }));
    EXPECT_EQ(devices().get_wifi_networks(), (QStringList{"Biuro", "Dom"}));
    // The rescan timer: every 10 s one scan request.
    QObject* timer = panel()->findChild<QObject*>("rescan_timer");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->property("interval").toInt(), 10000);
    EXPECT_TRUE(timer->property("running").toBool());
    // Counts recorded frames that begin with F4 00; F4 frames with another second byte are left
    // out. The frames are not cleared in this test, so the count runs from the start: 1 after the
    // button, 2 after the timer.
    const auto scan_starts = [&] {
        int n = 0;
        for (const auto& frame : core.frames())
            if (frame[0] == 0xF4 && frame[1] == 0x00) ++n;
        return n;
    };
    EXPECT_EQ(scan_starts(), 1) << "the button's own scan";
    // Fires the timer's signal by hand, which saves waiting out the 10 s interval.
    QMetaObject::invokeMethod(timer, "triggered");
    EXPECT_TRUE(wait_for([&] { return scan_starts() == 2; }));

    // Pick "Dom", type the password, connect: no question over USB.
    driver.click(combo);
    QQuickItem* entry = nullptr;
    // The list entries appear some time after the click on the combo, so the search repeats until
    // a visible button with the text "Dom" turns up.
    ASSERT_TRUE(wait_for([&] {
        for (QObject* o : driver.all([](QObject* c) { return c->inherits("QQuickAbstractButton"); })) {
            auto* item = qobject_cast<QQuickItem*>(o);
            if (item->isVisible() && item->property("text").toString() == "Dom") entry = item;
        }
        return entry != nullptr;
    }));
    driver.click(entry);
    EXPECT_EQ(text_named("wifi_ssid_field"), "Dom");
    type_into("wifi_password_field", "tajne-haslo-9");
    EXPECT_EQ(devices().get_wifi_form_password(), "tajne-haslo-9");
    driver.click(view("wifi_connect_button"));
    EXPECT_FALSE(view("wifi_confirm_view"));
    // The password is waited for and the name is then checked without a wait, which holds as long
    // as the recorder receives the name before the password.
    ASSERT_TRUE(wait_for([&] { return text_of_slot(core, 2) == "tajne-haslo-9"; }));
    EXPECT_EQ(text_of_slot(core, 1), "Dom");

    // The recorder joins the new network: a later status reading shows it.
    core.set_wifi(true, "Dom");
    EXPECT_TRUE(wait_for([&] { return status_text() == "połączony z siecią Dom"; }));
    EXPECT_TRUE(panel()) << "the panel stays open";
    expect_no_secret(log, "tajne-haslo-9");
}

TEST_F(WifiPanelWired, NetworkRecorderAsksFirstAndSendsOnePost) {
    auto& sim = add_wifi(0);
    start();
    ASSERT_TRUE(recorders_listed());
    show_devices();
    LogCapture log;

    click_wifi_button(kWifiMac);
    ASSERT_TRUE(shows("wifi_config_view"));
    EXPECT_EQ(status_text(), "połączony z siecią Biuro");
    EXPECT_EQ(devices().get_wifi_status_source(), 2);
    // Picks the requests that carry network data out of the recorder's whole history; status and
    // scan requests are left out.
    const auto posts = [&] {
        std::vector<sim::RecorderSim::Request> out;
        for (const auto& r : sim.requests())
            if (r.target == "/wifidata") out.push_back(r);
        return out;
    };

    type_into("wifi_ssid_field", "Magazyn");
    type_into("wifi_password_field", "sekret-777");
    driver.click(view("wifi_connect_button"));
    ASSERT_TRUE(shows("wifi_confirm_view"));
    // The overlay and Escape answer nothing.
    QQuickItem* confirm = view("wifi_confirm_view");
    // A point 10 pixels in from the view's top left corner lies on the overlay, away from the two
    // buttons.
    driver.click_at(confirm->mapToScene({10, 10}));
    driver.key(Qt::Key_Escape);
    // Return must not confirm either, although the question is open and its confirm button would
    // send the data.
    driver.key(Qt::Key_Return);
    ASSERT_TRUE(wifi_thread_went_round(sim));
    EXPECT_TRUE(view("wifi_confirm_view"));
    EXPECT_TRUE(posts().empty());
    driver.click(view("wifi_confirm_cancel"));
    EXPECT_TRUE(wait_for([&] { return !view("wifi_confirm_view"); }));
    EXPECT_EQ(text_named("wifi_ssid_field"), "Magazyn") << "the form keeps what was typed";
    // The same round trip again, now to show that Cancel sent nothing, rather than that a POST is
    // merely late.
    ASSERT_TRUE(wifi_thread_went_round(sim));
    EXPECT_TRUE(posts().empty());

    driver.click(view("wifi_connect_button"));
    ASSERT_TRUE(shows("wifi_confirm_view"));
    // Taken before confirming, so that the wait below can tell new requests from old ones.
    const std::size_t before = sim.requests().size();
    driver.click(view("wifi_confirm_button"));
    ASSERT_TRUE(wait_for([&] { return posts().size() == 1; }));
    // Compared as exact text, so the order of the keys and the absence of spaces are part of the
    // check.
    EXPECT_EQ(posts().front().body, R"({"ssid":"Magazyn","password":"sekret-777"})");
    // Asks for at least two new requests with a status reading last. If 7 had arrived before,
    // there must be 9 or more: the POST and the status request that follows it.
    ASSERT_TRUE(wait_for([&] {
        const auto all = sim.requests();
        return all.size() > before + 1 && all.back().target == "/api/wifistatus";
    }));
    EXPECT_FALSE(view("wifi_confirm_view"));

    // Both fields emptied: nothing differs from the reference texts, so no question; the name is invalid.
    driver.click(view("wifi_ssid_field"));
    driver.key(Qt::Key_A, Qt::ControlModifier);
    driver.key(Qt::Key_Backspace);
    driver.click(view("wifi_password_field"));
    driver.key(Qt::Key_A, Qt::ControlModifier);
    driver.key(Qt::Key_Backspace);
    EXPECT_EQ(devices().get_wifi_form_ssid(), "");
    driver.click(view("wifi_connect_button"));
    ASSERT_TRUE(shows("wifi_result_message"));
    EXPECT_EQ(result_text(), "Niepoprawne dane sieci WiFi (sprawdź nazwę i hasło).");
    EXPECT_TRUE(panel()) << "the panel stays under the result";
    close_result();
    expect_no_secret(log, "sekret-777");

    // Open and close again and again: every opening ends its loading.
    for (int i = 0; i < 3; ++i) {
        driver.click(view("wifi_close_button"));
        ASSERT_TRUE(wait_for([&] { return !panel(); }));
        click_wifi_button(kWifiMac);
        ASSERT_TRUE(shows("wifi_config_view")) << "opening " << i;
        EXPECT_EQ(text_named("wifi_ssid_field"), "") << "a new panel starts empty";
    }
}

TEST_F(WifiPanelWired, BadDataShowsInvalidWifiAndWritesNothing) {
    auto& core = add_office_cdc();
    start();
    ASSERT_TRUE(recorders_listed());
    show_devices();
    LogCapture log;
    // Known old values in both slots let the end of the test prove that nothing was written, by
    // finding them unchanged.
    core.set_nvs_text(1, "Biuro");
    core.set_nvs_text(2, "stare-haslo");

    click_wifi_button(kUsbMac);
    ASSERT_TRUE(shows("wifi_config_view"));
    // Typing stops at 32 characters; a paste goes past them.
    type_into("wifi_ssid_field", QString(34, 'n'));
    EXPECT_EQ(devices().get_wifi_form_ssid(), QString(32, 'n'));
    driver.key(Qt::Key_End);
    driver.key(Qt::Key_Backspace);
    EXPECT_EQ(devices().get_wifi_form_ssid(), QString(31, 'n')) << "Backspace is not typing";
    // Back at 31 characters, the two pasted ones make 33, one past the limit. The field accepts
    // them, and the refusal comes when the connect button is pressed.
    paste_into("wifi_ssid_field", "xx");
    EXPECT_EQ(devices().get_wifi_form_ssid(), QString(31, 'n') + "xx");
    driver.click(view("wifi_connect_button"));
    ASSERT_TRUE(shows("wifi_result_message"));
    EXPECT_EQ(result_text(), "Niepoprawne dane sieci WiFi (sprawdź nazwę i hasło).");
    close_result();

    // 61 characters pass the form's check but not the recorder's 60-byte slot.
    const QString long_password(61, 'p');
    // Selecting everything and typing "Dom" replaces the 33 characters with a valid name, so the
    // password alone can cause the next refusal.
    driver.click(view("wifi_ssid_field"));
    driver.key(Qt::Key_A, Qt::ControlModifier);
    driver.type("Dom");
    paste_into("wifi_password_field", long_password);
    EXPECT_EQ(devices().get_wifi_form_password(), long_password);
    core.clear_frames();
    driver.click(view("wifi_connect_button"));
    ASSERT_TRUE(shows("wifi_result_message"));
    EXPECT_EQ(result_text(), "Niepoprawne dane sieci WiFi (sprawdź nazwę i hasło).");
    // The name "Dom" was valid, yet it must not be stored when the password is refused: both slots
    // keep their old text.
    EXPECT_EQ(text_of_slot(core, 1), "Biuro");
    EXPECT_EQ(text_of_slot(core, 2), "stare-haslo");
    expect_no_secret(log, long_password.toStdString());
}

TEST_F(WifiPanelWired, CancelWhileLoading) {
    auto& core = add_office_cdc();
    // The delay keeps the loading view up long enough for the test to press Cancel before the
    // status arrives.
    core.set_fault(0xF8, sim::Fault{.times = -1, .delay = std::chrono::milliseconds(600)});
    start();
    ASSERT_TRUE(recorders_listed());
    show_devices();

    click_wifi_button(kUsbMac);
    ASSERT_TRUE(shows("wifi_loading_view"));
    EXPECT_TRUE(devices().get_wifi_panel_open());
    driver.click(view("wifi_loading_cancel"));
    ASSERT_TRUE(wait_for([&] { return !panel(); }));
    EXPECT_FALSE(devices().get_wifi_panel_open());
    // The open state is held twice, in the window's global and in a flag shared with the WiFi
    // wiring. Cancel has to lower both.
    EXPECT_FALSE(wiring->wifi.shared.wifi_popup_open->load());
    EXPECT_TRUE(devices().get_wifi_loading()) << "cancel leaves the loading flag";
    // The late status changes only the globals.
    EXPECT_TRUE(wait_for([&] { return !devices().get_wifi_loading(); }));
    EXPECT_FALSE(panel());
}

TEST_F(WifiPanelWired, FactoryResetAndOldFirmware) {
    auto& core = add_office_cdc();
    start();
    ASSERT_TRUE(recorders_listed());
    show_devices();

    driver.click(in(card_of(kUsbMac), "wifi_reset_button"));
    ASSERT_TRUE(shows("wifi_result_message"));
    EXPECT_EQ(result_text(), "Przywrócono fabryczną konfigurację Wi-Fi.");
    EXPECT_EQ(view("wifi_result_message")->property("color").value<QColor>(), kGreen);
    close_result();

    // A recorder reached only over the network has no factory reset.
    core.clear_frames();
    // Calls the handler directly, since this test adds no recorder with that MAC and so has no
    // card to click.
    devices().invoke_wifi_reset("A1:B2:C3:D4:E5:F6");
    ASSERT_TRUE(shows("wifi_result_message"));
    EXPECT_EQ(result_text(), "Nie udało się przywrócić ustawień fabrycznych (NVS).");
    EXPECT_EQ(view("wifi_result_message")->property("color").value<QColor>(), kOrange);
    close_result();
    // The last-card poll reads the USB recorder every second meanwhile.
    for (const auto& frame : core.frames()) EXPECT_NE(frame[0], usb::usb_command::kWifiReset);

    // Firmware older than 1.0.5 asks for an update instead of opening the panel.
    auto rows = devices().get_connected_devices().rows();
    // The new text goes into a copy of the rows, which is then set as the whole list. The link
    // stays as it was, so the version alone stands in the way.
    for (auto& row : rows) row.firmware_text = "1.0.4";
    devices().set_connected_devices(rows);
    driver.lay_out();  // the cards are made again
    click_wifi_button(kUsbMac);
    ASSERT_TRUE(shows("wifi_result_message"));
    EXPECT_EQ(result_text(),
              "Konfiguracja Wi-Fi wymaga firmware w wersji 1.0.5 lub nowszej. Zaktualizuj firmware rejestratora.");
    EXPECT_FALSE(panel());
}

// A recorder with neither link (its row stays, its link is gone), opened the way its card's WiFi
// button does.
TEST_F(WifiPanelWired, WithoutALinkTheLoadingEndsAtOnceAndConnectSaysSo) {
    // Started without a simulated recorder, so no card exists; the calls below do by hand what a
    // click would do.
    start();
    show_devices();
    const QString mac = "00:11:22:33:44:55";
    devices().set_wifi_device_key(mac);
    devices().set_wifi_device_text("K513W (Hala)");
    devices().invoke_open_wifi_config(mac);
    devices().set_wifi_networks({"Skanowanie sieci…"});
    devices().invoke_scan_wifi_networks(mac);
    // Raised by one instead of set to a fixed number, so the value changes on each opening.
    devices().set_wifi_open_tick(devices().get_wifi_open_tick() + 1);
    ASSERT_TRUE(shows("wifi_config_view"));
    // No recorder is there to answer with a status, so the loading has to end without one.
    EXPECT_FALSE(devices().get_wifi_loading());
    EXPECT_EQ(status_text(), "nie połączony z żadną siecią");
    EXPECT_EQ(status_colour(), kOrange);
    // The name is valid, so the message has to be about the missing link and not about bad data.
    type_into("wifi_ssid_field", "Dom");
    driver.click(view("wifi_connect_button"));
    ASSERT_TRUE(shows("wifi_result_message"));
    EXPECT_EQ(result_text(), "Rejestrator musi być podłączony, żeby zapisać dane WiFi.");
}

}  // namespace
}  // namespace quorv::test
