// The WiFi thread's results applied to the real globals of a main window.
#include "link_window.h"
#include "records/recorder_naming.h"
#include "support/log_capture.h"
#include "ui_update/window_cdc_results.h"
#include "ui_update/window_wifi_results.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <limits>

namespace quorv::test {
namespace {

using ::testing::ElementsAre;

const std::string kMac = "A1:B2:C3:D4:E5:F6";

UiDeviceRow reachable(UiDeviceRow row, bool wifi, int order) {
    row.wifi_reachable = wifi;
    row.connect_order = order;
    return row;
}

struct WifiResultsTest : LinkWindow {
    // The update thread was sent one firmware check, of the K513W at kMac with firmware 17.
    void expect_one_firmware_check() {
        std::vector<update::UpdateCommand> commands;
        while (auto command = update.second.try_recv()) commands.push_back(std::move(*command));
        ASSERT_EQ(commands.size(), 1u);
        const auto& check = std::get<update::command::CheckFirmware>(commands[0]);
        EXPECT_EQ(check.mac, kMac);
        EXPECT_EQ(check.model, 513);
        EXPECT_EQ(check.firmware, 17);
    }

    std::pair<Sender<update::UpdateCommand>, Receiver<update::UpdateCommand>> update =
        make_channel<update::UpdateCommand>();
    std::shared_ptr<wifi::WifiResults> results = window_wifi_results(poster(), update.first);
    LogCapture log;
};

TEST_F(WifiResultsTest, FirmwareCheckOnceWhileDiscoveryKeepsFindingTheRecorder) {
    devices().set_connected_devices({recorder_row(kMac, 513, 3)});
    for (const bool send_fails : {false, true}) {
        if (send_fails) update.first.close();
        inserted.clear();
        auto checked = std::make_shared<wifi::FirmwareCheckMacs>();
        for (int pass = 0; pass < 10; ++pass) {
            UiDeviceRow stale = row(kMac);
            stale.firmware_text = "old";
            stale.update_available = true;
            devices().set_connected_devices({stale});
            results->device_found(wifi::FoundRecorder{kMac, "1.0.17", 513, 17}, checked);
            EXPECT_EQ(row(kMac).firmware_text, "1.0.17") << pass;
            EXPECT_EQ(row(kMac).firmware_number, 17);
            EXPECT_EQ(row(kMac).update_available, pass > 0) << "the flags are cleared before the one check";
        }
        EXPECT_EQ(inserted, std::vector<Inserted>(10, Inserted{kMac, 513, 3}));
        EXPECT_EQ(devices().get_wifi_device_code(), 513);
        if (!send_fails) expect_one_firmware_check();
    }
}

TEST_F(WifiResultsTest, DiscoveryPassSetsAndClearsTheWifiFlags) {
    UiDeviceRow a = reachable(recorder_row("A", 513, 3), false, 0);
    a.update_available = true;
    devices().set_connected_devices({a, reachable(recorder_row("B", 512, 3), true, -3),
                                     reachable(recorder_row("C", 512, 3), true, -2),
                                     reachable(recorder_row("D", 512, 3), false, -1)});
    auto& firmware = window->global<UiFirmware>();
    const int before = next_sequence_number();
    results->discovery_done({"A", "C"});
    EXPECT_TRUE(row("A").wifi_reachable);
    EXPECT_EQ(row("A").connect_order, before + 1);
    EXPECT_FALSE(row("B").wifi_reachable);
    EXPECT_TRUE(row("C").wifi_reachable);
    EXPECT_EQ(row("C").connect_order, -2) << "a recorder still reachable keeps its sequence number";
    EXPECT_FALSE(row("D").wifi_reachable);
    EXPECT_TRUE(firmware.get_any_update_available()) << "the summary follows the reachable rows";
    EXPECT_EQ(window->get_connected_count(), 2);
    EXPECT_EQ(devices().get_connected_devices().at(0).mac, "C") << "the list is sorted again";

    results->discovery_done({});
    EXPECT_FALSE(row("A").wifi_reachable || row("C").wifi_reachable);
    EXPECT_EQ(next_sequence_number(), before + 2) << "no row took a number";
    EXPECT_FALSE(firmware.get_any_update_available());
    EXPECT_EQ(window->get_connected_count(), 0);
}

TEST_F(WifiResultsTest, DownloadedEventsAreClassifiedByTheirRecorder) {
    const std::vector<FetchedEvent> rows = {{"2025-03-07T08:05:09Z", "NA", "RFID", "0A"},
                                            {"2025-03-07T08:05:10Z", "Start", "RFID", ""}};
    results->events(kMac, rows);
    EXPECT_TRUE(log.contains(
        "[INFO] Events: found 1 inconsistent (K512 wrong type: 0, K513 wrong type: 0, no type: 0, no tag: 1)"))
        << "no row: model 0";
    EXPECT_EQ(window->global<UiReadState>().get_downloaded_events().rows(), rows);
    EXPECT_THAT(registered, ElementsAre(kMac));

    devices().set_connected_devices({recorder_row("B", 512, 3), recorder_row(kMac, 513, 3)});
    results->events(kMac, {rows[0]});
    EXPECT_TRUE(log.contains("Events: found 1 inconsistent (K512 wrong type: 0, K513 wrong type: 1,"));

    log.clear();
    results->events(kMac, {{"2025-03-07T08:05:09Z", "Start", "RFID", "0A"}});
    EXPECT_TRUE(log.contains("[INFO] Events: found 0 inconsistent"));
    EXPECT_THAT(registered, ElementsAre(kMac, kMac, kMac));
}

TEST_F(WifiResultsTest, FirmwareUploadRowAndPopups) {
    UiDeviceRow recorder = recorder_row(kMac, 513, 3);
    recorder.firmware_number = 17;
    devices().set_connected_devices({recorder});
    window->global<UiFirmware>().set_firmware_device_key(QString::fromStdString(kMac));
    window->global<UiTexts>().set_lbl_firmware_unknown_version("nieznana");

    results->ota_started(kMac);
    EXPECT_TRUE(row(kMac).uploading);
    results->ota_write_progress(kMac, 40);
    EXPECT_EQ(row(kMac).upload_percent, 40);
    results->ota_written(kMac);
    EXPECT_TRUE(row(kMac).restarting);
    EXPECT_EQ(row(kMac).upload_percent, 100);
    results->ota_reboot_progress(kMac, 60);
    EXPECT_EQ(row(kMac).restart_percent, 60);
    results->ota_done(kMac, std::nullopt);
    EXPECT_EQ(row(kMac).firmware_text, "nieznana") << "an image from a file";
    EXPECT_EQ(row(kMac).firmware_number, 17);
    EXPECT_TRUE(row(kMac).update_done);
    EXPECT_FALSE(row(kMac).restarting);
    results->ota_done(kMac, 42);
    EXPECT_EQ(row(kMac).firmware_text, "1.0.42");
    EXPECT_EQ(row(kMac).firmware_number, 42);
    results->ota_failed(kMac, "OTA start rejected by device: no");
    EXPECT_EQ(row(kMac).status_text, "OTA start rejected by device: no");
    EXPECT_THAT(popups, ElementsAre("FirmwareDonePopup", "FirmwareDonePopup", "FirmwareFailedPopup"));
}

TEST_F(WifiResultsTest, StatusCodesOfClockAliasAndWifi) {
    devices().set_connected_devices({recorder_row(kMac, 513, 3, "Hala")});
    std::vector<std::string> confirmed;  // with the alias text at that moment
    devices().on_alias_confirmed([&](const QString& mac, const QString& alias, int save) {
        confirmed.push_back(mac.toStdString() + " " + alias.toStdString() + " #" + std::to_string(save));
    });
    devices().set_wifi_device_key(QString::fromStdString(kMac));

    results->time_sync(kMac, true);
    EXPECT_EQ(window->get_time_sync_code(), "OK_TIME_SYNC");
    EXPECT_EQ(window->get_time_sync_text().toStdString(), label(kMac));
    results->time_sync(kMac, false);
    EXPECT_EQ(window->get_time_sync_code(), "ERR_TIME_SYNC");
    devices().set_alias_awaited_save(3);
    results->alias_result(kMac, "Hala", true, 3);
    EXPECT_EQ(devices().get_alias_popup_tick(), 0) << "the database's answer ends a taken alias's save";
    results->alias_result(kMac, "Hala", false, 3);
    EXPECT_EQ(devices().get_alias_text(), "ERR_ALIAS");
    EXPECT_EQ(devices().get_alias_popup_tick(), 1);
    EXPECT_THAT(confirmed, ElementsAre(kMac + " Hala #3"));

    devices().set_wifi_loading(true);
    results->wifi_status(kMac, "Biuro", true);
    EXPECT_EQ(devices().get_wifi_status_source(), 2);
    EXPECT_TRUE(devices().get_wifi_net_connected());
    EXPECT_EQ(devices().get_wifi_ssid(), "Biuro");
    EXPECT_FALSE(devices().get_wifi_loading());
    devices().set_wifi_loading(true);
    results->wifi_status_failed(kMac);
    EXPECT_FALSE(devices().get_wifi_loading());

    results->fetch_failed();
    results->events_count(200);
    EXPECT_EQ(window->get_fetched_events_count(), 200);
    EXPECT_THAT(popups, ElementsAre("TimeSyncPopup", "TimeSyncPopup", "FetchFailedPopup"));
}

TEST_F(WifiResultsTest, WifiReadingsForAnotherRecorderThanTheFormsChangeNothing) {
    devices().set_wifi_device_key("B1:B2:B3:B4:B5:B6");
    devices().set_wifi_loading(true);
    devices().set_wifi_networks({"Skanowanie sieci…"});
    results->wifi_status(kMac, "Obcy", true);
    results->wifi_status_failed(kMac);
    results->networks(kMac, {"Obcy"});
    EXPECT_TRUE(devices().get_wifi_loading());
    EXPECT_EQ(devices().get_wifi_ssid(), "");
    EXPECT_FALSE(devices().get_wifi_net_connected());
    EXPECT_EQ(devices().get_wifi_networks(), QStringList{"Skanowanie sieci…"});
    results->networks("B1:B2:B3:B4:B5:B6", {"Biuro", "Dom"});
    EXPECT_EQ(devices().get_wifi_networks(), (QStringList{"Biuro", "Dom"}));
}

// The alias popup's tick of both recorder-settings links counts up and stops at the largest int.
TEST_F(WifiResultsTest, AliasTickSaturatesOnBothSettingsLinks) {
    const auto cdc = window_cdc_results(poster(), make_channel<db::DbCommand>().first);
    devices().set_alias_awaited_save(1);
    const std::vector<std::function<void()>> alias_results = {[&] { results->alias_result(kMac, "Hala", false, 1); },
                                                              [&] { cdc->alias_result(kMac, "Hala", false, 1); }};
    for (const auto& alias_result : alias_results) {
        devices().set_alias_popup_tick(5);
        alias_result();
        EXPECT_EQ(devices().get_alias_popup_tick(), 6);
        devices().set_alias_popup_tick(std::numeric_limits<int>::max());
        alias_result();
        EXPECT_EQ(devices().get_alias_popup_tick(), std::numeric_limits<int>::max());
    }
}

TEST_F(WifiResultsTest, FoundWifiRecorderIsAnnouncedVersionedCheckedAndMarkedReachable) {
    devices().set_connected_devices({recorder_row("AA:BB:CC:DD:EE:01", 512, 2), recorder_row(kMac, 513, 3)});
    const auto posted = window_wifi_results(ui_poster(*window), update.first);

    posted->device_found({kMac, "1.0.17", 513, 17}, std::make_shared<wifi::FirmwareCheckMacs>());
    posted->discovery_done({kMac});
    QCoreApplication::processEvents();

    EXPECT_EQ(inserted, (std::vector<Inserted>{{kMac, 513, 3}}));
    EXPECT_EQ(devices().get_wifi_device_code(), 513);
    const auto& first = devices().get_connected_devices().at(0);
    EXPECT_EQ(first.mac, kMac) << "the reachable recorder is sorted first";
    EXPECT_TRUE(first.wifi_reachable);
    EXPECT_GT(first.connect_order, 0);
    EXPECT_EQ(first.firmware_text, "1.0.17");
    EXPECT_EQ(first.firmware_number, 17);
    EXPECT_FALSE(devices().get_connected_devices().at(1).wifi_reachable);
    EXPECT_EQ(window->get_connected_count(), 1);
    expect_one_firmware_check();

    posted->discovery_done({});
    QCoreApplication::processEvents();
    EXPECT_FALSE(row(kMac).wifi_reachable || row("AA:BB:CC:DD:EE:01").wifi_reachable)
        << "a recorder no longer found is unreachable";
    EXPECT_EQ(window->get_connected_count(), 0);
}

}  // namespace
}  // namespace quorv::test
