// The WiFi panel over the real CDC thread (a recorder behind a pty) and the real WiFi thread (a
// recorder on 127.0.0.1): the test's callbacks send what the card and the handlers send.
#include "db/db_worker.h"
#include "support/log_capture.h"
#include "ui_update/window_cdc_results.h"
#include "ui_update/window_poster.h"
#include "ui_update/window_wifi_results.h"
#include "unit/usb/cdc_rig.h"
#include "unit/wifi/wifi_test_client.h"
#include "wifi/wifi_worker.h"
#include "sim/wifi/recorder_sim.h"
#include "wifi_panel_rig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>

namespace quorv::test {
namespace {

const QString kUsbA = "24:0A:C4:12:34:56";
// Must match the bytes given to set_mac for recorder b in SetUp, because USB commands name their
// recorder by this string.
const QString kUsbB = "24:0A:C4:12:34:57";
const QString kWifiMac = "A1:B2:C3:D4:E5:F6";
// The same MAC as kWifiMac, in lower case and without colons. WiFi commands carry this address
// where USB commands carry the MAC.
const std::string kAddress = "a1b2c3d4e5f6.local";

// Wraps the command in the message type of the channel, which is deduced from the sender. A
// refused send is recorded as a failure but does not stop the test.
template <class T, class Command>
void send(const Sender<T>& sender, Command command) {
    EXPECT_TRUE(sender.send(T{std::move(command)}).ok());
}

// Reads the bytes of a slot as text. In these tests slot 1 holds the network name and slot 2 the
// password.
std::string slot_text(const sim::RecorderCore& core, std::uint8_t slot) {
    const auto bytes = core.nvs(slot);
    return std::string(bytes.begin(), bytes.end());
}

// Two USB recorders and one network recorder run at once, each kind behind its own worker thread,
// and both threads post their results to the same window. A test sends commands through the two
// senders or through the panel's callbacks, then waits for the window, a recorder or the log to
// show the effect.
class WifiPanelLinks : public WifiPanelTest {
protected:
    void SetUp() override {
        WifiPanelTest::SetUp();
        // The name before :: is looked up only among namespaces and types, so the member called
        // log does not hide the namespace. The same holds for sim, db, update and wifi.
        log::set_debug_enabled(true);
        // Recorder a is connected and sees two networks. Recorder b below is given no connection
        // and a network name found nowhere else, so a mixed-up reading shows in the panel.
        a = &bench.plug([](sim::RecorderCore& r) {
            r.set_wifi(true, "Biuro");
            r.set_scan_results({{-40, "Biuro"}, {-70, "Dom"}});
        });
        b = &bench.plug([](sim::RecorderCore& r) {
            r.set_mac({0x24, 0x0A, 0xC4, 0x12, 0x34, 0x57});
            r.set_scan_results({{-50, "TylkoB"}});
        });
        cdc = usb::spawn_cdc_worker(window_cdc_results(ui_poster(app()), db.first),
                                    usb::CdcWorkerConfig{{}, bench.finder(), fast_timings(), fast_schedule()});
        wifi = wifi::spawn_wifi_worker(window_wifi_results(ui_poster(app()), update.first),
                                       wifi::WifiWorkerConfig{wifi::test::short_timings(), {sim.connect_to(kAddress)}});
        // Enters the one pair of MAC and address by hand, so no test has to wait for a discovery.
        wifi.shared.discovered_recorders->replace({{kWifiMac.toStdString(), kAddress}});
        // Tests start only after both USB recorders have logged frames, which means the CDC thread
        // has already reached them.
        ASSERT_TRUE(ShellTest::wait_until([&] { return b->frames().size() > 0 && a->frames().size() > 0; }, 5000));
        // The handlers as the test plays them: each callback sends to the recorder's link.
        devices().on_save_wifi_data([this](const QString& key, const QString& ssid, const QString& password) {
            // The key alone chooses the link: the network recorder's MAC goes to the WiFi thread
            // by address, and every other key goes to the CDC thread by MAC.
            if (key == kWifiMac)
                send(wifi.sender, wifi::command::SetWifiNetwork{ssid.toStdString(), password.toStdString(), kAddress});
            else
                send(cdc.sender, usb::cdc_command::SetWifiNetwork{key.toStdString(), ssid.toStdString(), password.toStdString()});
        });
        devices().on_wifi_panel_action([this](bool open) { wifi.shared.wifi_popup_open->store(open); });
    }
    // The order matters. The thread pointers are copied first, because clearing the CDC handle
    // drops its pointer too. Then the senders go, with no stop command sent, and both threads are
    // waited for. The base TearDown comes last, so no worker is left posting to the window while
    // the fixture is taken down.
    void TearDown() override {
        log::set_debug_enabled(false);
        QThread* cdc_thread = cdc.thread;
        QThread* wifi_thread = wifi.thread;
        cdc = {};
        wifi.sender = Sender<wifi::WifiCommand>();
        EXPECT_TRUE(cdc_thread->wait(5000));
        EXPECT_TRUE(wifi_thread->wait(5000));
        // Deleted only after the wait, as Qt does not allow a running QThread to be destroyed.
        delete cdc_thread;
        delete wifi_thread;
        WifiPanelTest::TearDown();
    }
    // What the card's WiFi button and the open handler do for a recorder over USB.
    void open_over_usb(const QString& mac) {
        open_panel(true, 1, mac);
        send(cdc.sender, usb::cdc_command::WifiStatus{mac.toStdString()});
        send(cdc.sender, usb::cdc_command::ScanWifiNetworks{mac.toStdString()});
    }
    // A dash stands for a view without the status text, so it cannot be confused with an empty
    // status.
    QString status_text() const { return view("wifi_status_text") ? view("wifi_status_text")->property("text").toString() : "-"; }
    // Gives an empty string while no result is shown, which lets a test wait for a message to
    // appear.
    QString result_text() const {
        QQuickItem* message = view("wifi_result_message");
        return message ? message->property("text").toString() : QString();
    }

    sim::RecorderSim sim;
    CdcBench bench;
    // Set by bench.plug() in SetUp. The fixture never deletes them.
    sim::RecorderCore* a = nullptr;
    sim::RecorderCore* b = nullptr;
    // The workers get only the sending ends. The fixture keeps the receiving ends here, so the
    // channels stay open for the whole test.
    std::pair<db::DbSender, Receiver<db::DbCommand>> db = make_channel<db::DbCommand>();
    std::pair<Sender<update::UpdateCommand>, Receiver<update::UpdateCommand>> update =
        make_channel<update::UpdateCommand>();
    usb::CdcWorkerHandle cdc;
    wifi::WifiWorkerHandles wifi;
    LogCapture log;
};

TEST_F(WifiPanelLinks, UsbStatusAndNetworksFillOnlyTheirRecordersPanel) {
    open_over_usb(kUsbB);
    // "TylkoB" is reported by recorder b alone, so this list proves whose scan filled the panel.
    ASSERT_TRUE(wait_until([&] { return view("wifi_config_view") && devices().get_wifi_networks() == QStringList{"TylkoB"}; }, 5000));
    EXPECT_EQ(status_text(), "nie połączony z żadną siecią");

    // A's readings over USB and the network recorder's over WiFi come while B's panel is open.
    send(cdc.sender, usb::cdc_command::WifiStatus{kUsbA.toStdString()});
    send(cdc.sender, usb::cdc_command::ScanWifiNetworks{kUsbA.toStdString()});
    send(wifi.sender, wifi::command::WifiStatus{kAddress});
    send(wifi.sender, wifi::command::ScanWifiNetworks{kAddress});
    // The log lines show that the other recorders' readings came in: two networks from A, one from
    // the network recorder. Without this wait the checks below could pass simply because nothing
    // had arrived yet.
    ASSERT_TRUE(wait_until([&] { return log.contains("ScanWifiNetworks: 2 sieci") && log.contains("WiFi ScanNetworks: 1 sieci"); }, 5000));
    settle();
    EXPECT_EQ(status_text(), "nie połączony z żadną siecią");
    EXPECT_EQ(devices().get_wifi_networks(), QStringList{"TylkoB"});
    // 1 is the source the panel was opened with; a status taken from the network recorder would
    // make it 2.
    EXPECT_EQ(devices().get_wifi_status_source(), 1);

    // A's own panel shows A.
    open_over_usb(kUsbA);
    ASSERT_TRUE(wait_until([&] { return status_text() == "połączony z siecią Biuro"; }, 5000));
    // The list needs its own parentheses, since the macro would otherwise split its argument at
    // the comma between the braces.
    ASSERT_TRUE(wait_until([&] { return devices().get_wifi_networks() == (QStringList{"Biuro", "Dom"}); }, 5000));
}

TEST_F(WifiPanelLinks, UsbSaveWritesBothSlotsAndATooLongPasswordShowsInvalidWifi) {
    open_over_usb(kUsbA);
    ASSERT_TRUE(wait_until([&] { return view("wifi_config_view") != nullptr; }, 5000));
    driver.click(view("wifi_ssid_field"));
    driver.type("Dom");
    QGuiApplication::clipboard()->setText(QString(61, 'p'));
    driver.click(view("wifi_password_field"));
    driver.key(Qt::Key_V, Qt::ControlModifier);
    // The field takes all 61 characters, so the refusal below comes from the save and not from the
    // input.
    EXPECT_EQ(devices().get_wifi_form_password(), QString(61, 'p'));
    // Gives slot 1 a known name other than the typed "Dom", so the check after the refusal can
    // tell that nothing was written.
    a->set_nvs_text(1, "Biuro");
    driver.click(view("wifi_connect_button"));
    ASSERT_TRUE(wait_until([&] { return !result_text().isEmpty(); }, 5000));
    EXPECT_EQ(result_text(), "Niepoprawne dane sieci WiFi (sprawdź nazwę i hasło).");
    EXPECT_EQ(slot_text(*a, 1), "Biuro");
    EXPECT_TRUE(panel()) << "the panel stays under the result";
    driver.click(driver.named("close_button"));
    settle();

    driver.click(view("wifi_password_field"));
    // Selects the old password so that typing replaces the 61 characters and is not added to them.
    driver.key(Qt::Key_A, Qt::ControlModifier);
    driver.type("tajne-haslo-9");
    driver.click(view("wifi_connect_button"));
    EXPECT_FALSE(view("wifi_confirm_view")) << "no question over USB";
    // Waits for the password and then reads the name without waiting, so the name has to be stored
    // no later than the password.
    ASSERT_TRUE(wait_until([&] { return slot_text(*a, 2) == "tajne-haslo-9"; }, 5000));
    EXPECT_EQ(slot_text(*a, 1), "Dom");
    // The test sends no new status command, so the text can change only through a reading that
    // follows by itself.
    a->set_wifi(true, "Dom");
    EXPECT_TRUE(wait_until([&] { return status_text() == "połączony z siecią Dom"; }, 5000)) << "a later reading";
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("tajne-haslo-9"), std::string::npos) << line;
    // The refused password must stay out of the log just like the accepted one.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(std::string(61, 'p')), std::string::npos) << line;
}

TEST_F(WifiPanelLinks, NetworkRecorderSavesOnePostAfterTheQuestionThenAsksTheStatus) {
    // Opens with source 0. The status reading then sets 2, the source for which the panel asks
    // before it saves.
    open_panel(true, 0, kWifiMac);
    // Set by hand before the first command, because the WiFi thread skips panel commands while
    // this is false, as the end of the test shows.
    wifi.shared.wifi_popup_open->store(true);
    send(wifi.sender, wifi::command::WifiStatus{kAddress});
    ASSERT_TRUE(wait_until([&] { return view("wifi_config_view") != nullptr; }, 5000));
    EXPECT_EQ(status_text(), "połączony z siecią Biuro");
    EXPECT_EQ(devices().get_wifi_status_source(), 2);

    driver.click(view("wifi_ssid_field"));
    driver.type("Magazyn");
    driver.click(view("wifi_password_field"));
    driver.type("sekret-777");
    driver.click(view("wifi_connect_button"));
    ASSERT_TRUE(view("wifi_confirm_view"));
    driver.click(view("wifi_confirm_cancel"));
    settle();
    EXPECT_TRUE(sim.requests().size() == 1) << "only the status was asked";
    driver.click(view("wifi_connect_button"));
    driver.click(view("wifi_confirm_button"));
    // Three requests are expected in order: the first status, the save, and the status asked after
    // it.
    ASSERT_TRUE(wait_until([&] { return sim.requests().size() >= 3; }, 5000));
    // A copy, so the indexes below refer to one fixed list even if the WiFi thread sends more.
    const auto requests = sim.requests();
    EXPECT_EQ(requests[1].target, "/wifidata");
    EXPECT_EQ(requests[1].body, R"({"ssid":"Magazyn","password":"sekret-777"})");
    EXPECT_EQ(requests[2].target, "/api/wifistatus");
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("sekret-777"), std::string::npos) << line;

    // Cancel: the WiFi thread skips what the panel asks afterwards. A status retry it had begun
    // may still reach the recorder; by the skip's log line it has, as the thread works in turn.
    driver.click(view("wifi_close_button"));
    settle();
    EXPECT_FALSE(wifi.shared.wifi_popup_open->load());
    send(wifi.sender, wifi::command::ScanWifiNetworks{kAddress});
    ASSERT_TRUE(wait_until([&] { return log.contains("ScanWifiNetworks for A1:B2:C3:D4:E5:F6 pomini"); }, 5000));
    for (const auto& request : sim.requests()) EXPECT_NE(request.target, "/api/wifiscan") << "the scan was asked";
}

}  // namespace
}  // namespace quorv::test
