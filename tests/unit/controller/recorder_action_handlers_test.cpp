// The clock, erase, WiFi and alias handlers on real channels: which link each action takes, what
// it reports at once, and the lines of sends to ended threads.
#include "controller/alias_handlers.h"
#include "controller/recorder_action_handlers.h"
#include "recorder_link_rig.h"
#include "support/log_capture.h"

namespace quorv::test {
namespace {

using namespace std::chrono;

constexpr auto kMac = "24:0A:C4:12:34:56";
// A fixed clock makes the times sent exact. The handlers read 10:00:00.7 through context.now, and
// the clock commands are expected to carry 11:00:00: one hour on, with the 700 ms dropped rather
// than rounded up to the next second.
const sys_seconds kNow = sys_days{2026y / 12 / 26} + hours(10);
const std::string kLater = seconds(kNow + hours(1));

// Runs the handlers against the rig's channels and turns what each action did into one line of
// text, so that a whole row of link choices can be compared as a list of strings.
class RecorderActions : public RecorderLinkRig {
protected:
    void SetUp() override {
        RecorderLinkRig::SetUp();
        // Set before the handlers are registered, so they get the fixed time whether they keep the
        // context itself or a copy of it.
        context.now = [] { return kNow + milliseconds(700); };
        controller::register_recorder_action_handlers(context);
        controller::register_alias_handlers(context);
    }

    // Runs every action on the recorder; one line per action: its commands and what it showed.
    std::vector<std::string> every_action() {
        std::vector<std::string> out;
        // Reading sent() and opened() here also empties them for the next action. Commands are
        // written before popups whatever order they came in, so a line does not tell which was
        // first. An action that did nothing leaves just its name, as in "scan:".
        const auto note = [&](const std::string& action) {
            std::string line = action + ":";
            for (const auto& command : sent()) line += " " + command;
            for (const auto& popup : opened()) line += " [" + popup.toStdString() + " " + shown(popup) + "]";
            out.push_back(line);
        };
        devices().invoke_sync_time(kMac);
        note("clock");
        devices().invoke_erase_flash(kMac);
        note("erase");
        devices().invoke_open_wifi_config(kMac);
        note("status");
        devices().invoke_scan_wifi_networks(kMac);
        note("scan");
        // Ten characters of password and a short network name are within the limits, so the
        // outcome depends on the link and not on the INVALID_WIFI check.
        devices().invoke_save_wifi_data(kMac, "Biuro", "tajnehaslo");
        note("save");
        devices().invoke_wifi_reset(kMac);
        note("reset");
        return out;
    }

    // The window holds the latest code for a popup, and saving and resetting share
    // WifiResultPopup, so the code has to be read right after each action. Any other popup gives
    // an empty code.
    std::string shown(const QString& popup) {
        if (popup == "DeviceClearPopup") return window->get_device_clear_code().toStdString();
        if (popup == "WifiResultPopup") return window->get_wifi_result_code().toStdString();
        return "";
    }
};

// The expected lists show the order of choice. Clock takes USB, then WiFi; erase takes USB of
// either kind and reports an error without it. Status, scan and save take CDC, then WiFi, and pass
// over HID. Reset goes over CDC alone.
TEST_F(RecorderActions, EachActionTakesTheFirstLinkItsRowAllows) {
    struct Case {
        const char* name;
        // The row's USB link: 0 for none, 1 for HID, 2 for CDC.
        int usb;
        bool on_network;
        std::vector<std::string> expected;
    };
    const std::string at = "24:0A:C4:12:34:56";
    const std::vector<Case> cases{
        {"HID",
         1,
         false,
         {"clock: hid SetDateTime " + at + " " + kLater, "erase: hid EraseFlash " + at, "status:", "scan:",
          "save: [WifiResultPopup MUST_CONN_SAVE]", "reset: [WifiResultPopup ERR_WIFI_RESET]"}},
        {"CDC",
         2,
         false,
         {"clock: cdc SetDateTime " + at + " " + kLater, "erase: cdc EraseFlash " + at, "status: cdc WifiStatus " + at,
          "scan: cdc ScanWifiNetworks " + at, "save: cdc SetWifiNetwork " + at + " Biuro tajnehaslo",
          "reset: cdc WifiReset " + at}},
        {"WiFi",
         0,
         true,
         {"clock: wifi SetDateTime rec.local " + kLater + " +0", "erase: [DeviceClearPopup ERR_ERASE_FLASH]",
          "status: wifi WifiStatus rec.local", "scan: wifi ScanWifiNetworks rec.local",
          "save: wifi SetWifiNetwork Biuro tajnehaslo rec.local", "reset: [WifiResultPopup ERR_WIFI_RESET]"}},
        {"none",
         0,
         false,
         {"clock:", "erase: [DeviceClearPopup ERR_ERASE_FLASH]", "status:", "scan:",
          "save: [WifiResultPopup MUST_CONN_SAVE]", "reset: [WifiResultPopup ERR_WIFI_RESET]"}},
        {"CDC on the network: USB first",
         2,
         true,
         {"clock: cdc SetDateTime " + at + " " + kLater, "erase: cdc EraseFlash " + at, "status: cdc WifiStatus " + at,
          "scan: cdc ScanWifiNetworks " + at, "save: cdc SetWifiNetwork " + at + " Biuro tajnehaslo",
          "reset: cdc WifiReset " + at}},
        {"HID on the network: WiFi for the WiFi actions",
         1,
         true,
         {"clock: hid SetDateTime " + at + " " + kLater, "erase: hid EraseFlash " + at,
          "status: wifi WifiStatus rec.local", "scan: wifi ScanWifiNetworks rec.local",
          "save: wifi SetWifiNetwork Biuro tajnehaslo rec.local", "reset: [WifiResultPopup ERR_WIFI_RESET]"}},
    };
    // Each case starts from no rows and no discovered recorders. Without the second reset, the
    // "none" case would still find rec.local from the "WiFi" case before it and send over the
    // network.
    for (const Case& c : cases) {
        devices().set_connected_devices({});
        context.wifi_state.discovered_recorders->replace({});
        add_row(kMac, c.usb);
        if (c.on_network) discover(kMac, "rec.local");
        EXPECT_EQ(every_action(), c.expected) << c.name;
    }
}

// The fields are filled with old values first, so the checks after opening prove a reset and not
// merely the defaults.
TEST_F(RecorderActions, OpeningTheWifiConfigurationClearsTheStatusAndWaitsOnlyWithALink) {
    add_row(kMac, 2);
    devices().set_wifi_status_source(2);
    devices().set_wifi_net_connected(true);
    devices().set_wifi_ssid("Stara");
    devices().set_wifi_form_text_a("a");
    devices().set_wifi_form_text_b("b");
    devices().invoke_open_wifi_config(kMac);
    EXPECT_EQ(devices().get_wifi_status_source(), 1) << "asked over USB";
    EXPECT_FALSE(devices().get_wifi_net_connected());
    EXPECT_EQ(devices().get_wifi_ssid(), "");
    EXPECT_EQ(devices().get_wifi_form_text_a(), "");
    EXPECT_EQ(devices().get_wifi_form_text_b(), "");
    EXPECT_TRUE(devices().get_wifi_loading());

    // This address has no row and was not discovered. The previous opening left the source at 1
    // and loading on, so both must be actively put back.
    devices().invoke_open_wifi_config("00:00:00:00:00:01");
    EXPECT_EQ(devices().get_wifi_status_source(), 0);
    EXPECT_FALSE(devices().get_wifi_loading()) << "no link: the panel stops waiting";

    // Over the network the panel counts as open before the request goes, so the WiFi thread answers it.
    add_row("A1:B2:C3:D4:E5:F6", 0);
    discover("A1:B2:C3:D4:E5:F6", "rec.local");
    // Neither the opening over USB nor the one without a link raised the flag, so the network path
    // below is what sets it.
    EXPECT_FALSE(context.wifi_state.wifi_popup_open->load());
    devices().invoke_open_wifi_config("A1:B2:C3:D4:E5:F6");
    EXPECT_TRUE(context.wifi_state.wifi_popup_open->load());
}

// The accepted ranges are 1 to 32 characters for the network name, and either no password or 8 to
// 63 characters. The cases sit on both sides of each bound, for example 63 accepted and 64
// refused.
TEST_F(RecorderActions, NetworkDataOutsideTheLimitsIsRefusedBeforeAnyLink) {
    // The CDC link is present for every case, so a refusal can come from the limits and not from a
    // missing link.
    add_row(kMac, 2);
    struct Case {
        std::string ssid;
        std::string password;
        bool accepted;
    };
    const std::vector<Case> cases{
        {std::string(33, 's'), "", false},
        {std::string(32, 's'), "", true},
        {"", "", false},
        {"Biuro", std::string(7, 'p'), false},
        {"Biuro", std::string(8, 'p'), true},
        {"Biuro", std::string(63, 'p'), true},
        {"Biuro", std::string(64, 'p'), false},
        {"Biuro", "żżżżżżżż", true},  // 8 characters, 16 bytes
    };
    for (const Case& c : cases) {
        devices().invoke_save_wifi_data(kMac, QString::fromStdString(c.ssid), QString::fromStdString(c.password));
        // Both are read before the branch, so neither a command nor a popup is left over to be
        // counted in the next case.
        const auto commands = sent();
        const QStringList popups = opened();
        if (c.accepted) {
            EXPECT_EQ(commands, std::vector<std::string>{"cdc SetWifiNetwork " + std::string(kMac) + " " + c.ssid + " " + c.password})
                << c.ssid << "/" << c.password;
            EXPECT_TRUE(popups.isEmpty());
        } else {
            EXPECT_TRUE(commands.empty()) << c.ssid << "/" << c.password;
            EXPECT_EQ(popups, QStringList{"WifiResultPopup"});
            EXPECT_EQ(window->get_wifi_result_code(), "INVALID_WIFI");
        }
    }
}

// The log is captured from the start, so the check at the end covers the save that is sent as well
// as the one that fails.
TEST_F(RecorderActions, PanelFlagOldFirmwareAndNoPasswordInTheLog) {
    LogCapture log;
    devices().invoke_wifi_panel_action(true);
    EXPECT_TRUE(context.wifi_state.wifi_popup_open->load());
    devices().invoke_wifi_panel_action(false);
    EXPECT_FALSE(context.wifi_state.wifi_popup_open->load());

    devices().invoke_wifi_needs_firmware();
    EXPECT_EQ(opened(), QStringList{"WifiResultPopup"});
    EXPECT_EQ(window->get_wifi_result_code(), "MUST_UPDATE_FIRMWARE");

    add_row(kMac, 2);
    devices().invoke_save_wifi_data(kMac, "Biuro", "tajnehaslo");
    // With the CDC thread ended, the same save now fails to send, which is where an error line
    // quoting the command could expose the password.
    end(cdc);
    devices().invoke_save_wifi_data(kMac, "Biuro", "tajnehaslo");
    EXPECT_FALSE(log.contains("tajnehaslo"));
    EXPECT_TRUE(log.lines().empty()) << "a failed send of a WiFi action writes no line";
}

// The number after # counts the saves sent, across all links and the database. A save refused as a
// duplicate takes none, so the forced one after it is #1. Adding or moving a case shifts the
// numbers of those that follow.
TEST_F(RecorderActions, AliasGoesToTheRecorderOrTheDatabaseAfterTheDuplicateCheck) {
    add_row(kMac, 2, "Hala A");
    add_row("AA:BB:CC:DD:EE:02", 0, "Brama");
    // This row's alias is empty, yet the "empty alias" case is sent without force: an empty alias
    // does not count as a duplicate.
    add_row("K512", 1, "", 512);
    discover("AA:BB:CC:DD:EE:02", "brama.local");
    struct Case {
        const char* name;
        std::string mac;
        std::string alias;
        bool force;
        std::vector<std::string> commands;
        int check_ticks;  // alias_check_tick raised
        QString result;   // alias_text after the call; "" when the link or the database reports later
    };
    const std::string mac = kMac;
    const std::vector<Case> cases{
        {"another recorder bears it", mac, "Brama", false, {}, 1, ""},
        {"forced duplicate", mac, "Brama", true, {"cdc SaveAlias " + mac + " Brama #1"}, 0, ""},
        {"unchanged alias is sent again", mac, "Hala A", false, {"cdc SaveAlias " + mac + " Hala A #2"}, 0, ""},
        {"empty alias", mac, "", false, {"cdc SaveAlias " + mac + "  #3"}, 0, ""},
        {"over WiFi", "AA:BB:CC:DD:EE:02", "Wejście", false, {"wifi SetAlias Wejście brama.local AA:BB:CC:DD:EE:02 #4"}, 0, ""},
        {"HID: straight to the database", "K512", "Magazyn", false, {"db UpdateAlias K512 Magazyn #5"}, 0, ""},
        {"unreachable: straight to the database", "00:00:00:00:00:09", "Stary", false,
         {"db UpdateAlias 00:00:00:00:00:09 Stary #6"}, 0, ""},
    };
    for (const Case& c : cases) {
        // Cleared so that a result from an earlier case cannot pass for this one's.
        devices().set_alias_text("");
        const int checks = devices().get_alias_check_tick();
        const int results = devices().get_alias_popup_tick();
        devices().invoke_save_alias(QString::fromStdString(c.mac), QString::fromStdString(c.alias), c.force);
        EXPECT_EQ(sent(), c.commands) << c.name;
        EXPECT_EQ(devices().get_alias_check_tick() - checks, c.check_ticks) << c.name;
        EXPECT_EQ(devices().get_alias_text(), c.result) << c.name;
        // The result tick may rise only together with a result text. Here every text stays empty,
        // since the save is either still on its way or held back by the duplicate question.
        EXPECT_EQ(devices().get_alias_popup_tick() - results, c.result.isEmpty() ? 0 : 1) << c.name;
        EXPECT_EQ(devices().get_alias_awaited_save(), devices().get_alias_saves_sent()) << "the popup waits for its save";
    }

    // The recorder's confirmation of save 4 is stored with that number: the database's answer ends the save.
    devices().invoke_alias_confirmed(kMac, "Hala B", 4);
    EXPECT_EQ(sent(), std::vector<std::string>{"db UpdateAlias " + mac + " Hala B #4 in recorder"});
}

// Each of the three addresses leads to a different ended thread: CDC, WiFi, then the database for
// the unreachable one. The order of the loop therefore fixes the order of the expected log lines.
TEST_F(RecorderActions, AliasSendsToEndedThreadsAreLoggedAndAnswerErrAlias) {
    add_row(kMac, 2);
    add_row("AA:BB:CC:DD:EE:02", 0);
    discover("AA:BB:CC:DD:EE:02", "brama.local");
    end(cdc);
    end(wifi);
    end(channel);
    // Capturing starts after the threads are ended, so the entries compared below come from the
    // saves and the confirmation.
    LogCapture log;
    for (const char* mac : {kMac, "AA:BB:CC:DD:EE:02", "00:00:00:00:00:09"}) {
        devices().set_alias_text("");
        devices().invoke_save_alias(mac, "Nowy", false);
        EXPECT_EQ(devices().get_alias_text(), "ERR_ALIAS") << mac;
    }
    // A recorder took save 3's alias, which cannot reach the database: the popup says both.
    devices().invoke_alias_confirmed(kMac, "Nowy", 3);
    EXPECT_EQ(devices().get_alias_text(), "NOT_LISTED_ALIAS");
    // rfind with position 0 tests for a prefix; the error detail that follows is left open, here
    // and in the log lines below.
    EXPECT_EQ(devices().get_alias_not_listed_text().toStdString().rfind(
                  "Alias urządzenia został zapisany w rejestratorze, ale nie na liście urządzeń programu. Baza danych "
                  "zgłosiła błąd: ", 0), 0u) << devices().get_alias_not_listed_text().toStdString();
    const std::vector<std::string> expected{"[ERROR] Błąd wysyłania SaveAlias: ", "[ERROR] Błąd wysyłania SetAlias: ",
                                            "[ERROR] Błąd wysyłania UpdateAlias: ",
                                            "[ERROR] Błąd wysyłania UpdateAlias (potwierdzony): "};
    const auto entries = log.entries();
    // The sizes must match before the loop, which indexes the entries by the length of the
    // expected list.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(entries[i].rfind(expected[i], 0), 0u) << entries[i];
}

}  // namespace
}  // namespace quorv::test
