// The WiFi and HID threads' results posted to a real main window reach its globals.
#include "contract/app_window.h"
#include "contract/shared_globals.h"
#include "ui_update/window_cdc_port.h"
#include "ui_update/window_hid_port.h"
#include "ui_update/window_poster.h"
#include "ui_update/window_wifi_port.h"
#include "usb/hid_posted_results.h"
#include "wifi/posted_results.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <limits>

namespace quorv {
namespace {

UiDeviceRow recorder_row(std::string mac, int model, int connection, std::string alias = {}) {
    UiDeviceRow row;
    row.mac = std::move(mac);
    row.model_number = model;
    row.connection = connection;
    row.alias = std::move(alias);
    return row;
}

struct WindowPorts : ::testing::Test {
    void SetUp() override {
        std::string error;
        window = AppWindow::create(error);
        ASSERT_TRUE(window) << error;
        window->global<UiDevices>().on_insert_mac(
            [this](const QString& mac, int model, int connection) { inserted.push_back({mac.toStdString(), model, connection}); });
    }

    UiDevices& devices() { return window->global<UiDevices>(); }
    const UiDeviceRow& row(std::size_t i) { return devices().get_connected_devices().at(i); }
    static void run_posted() { QCoreApplication::processEvents(); }

    struct Inserted {
        std::string mac;
        int model = 0;
        int connection = 0;
        bool operator==(const Inserted&) const = default;
    };

    std::unique_ptr<AppWindow> window;
    std::vector<Inserted> inserted;
};

// The alias popup's tick of both recorder-settings links counts up and stops at the largest int.
TEST_F(WindowPorts, AliasTickSaturatesOnBothSettingsLinks) {
    auto [update_sender, update_receiver] = make_channel<update::UpdateCommand>();
    WindowWifiPort wifi_port(*window, update_sender);
    WindowCdcPort cdc_port(*window);
    for (RecorderSettingsUiPort* port : {static_cast<RecorderSettingsUiPort*>(&wifi_port),
                                         static_cast<RecorderSettingsUiPort*>(&cdc_port)}) {
        devices().set_alias_popup_tick(5);
        port->increment_alias_popup_tick();
        EXPECT_EQ(devices().get_alias_popup_tick(), 6);
        devices().set_alias_popup_tick(std::numeric_limits<int>::max());
        port->increment_alias_popup_tick();
        EXPECT_EQ(devices().get_alias_popup_tick(), std::numeric_limits<int>::max());
    }
}

TEST_F(WindowPorts, FoundWifiRecorderIsAnnouncedVersionedCheckedAndMarkedReachable) {
    devices().set_connected_devices({recorder_row("AA:BB:CC:DD:EE:01", 512, 2), recorder_row("A1:B2:C3:D4:E5:F6", 513, 3)});
    auto [update_sender, update_receiver] = make_channel<update::UpdateCommand>();
    wifi::UiWifiResults results(post_to_port<wifi::WifiUiPort>(ui_poster(*window), [update = update_sender](AppWindow& w) {
        return std::make_unique<WindowWifiPort>(w, update);
    }));

    results.device_found({"A1:B2:C3:D4:E5:F6", "1.0.17", 513, 17}, std::make_shared<wifi::FirmwareCheckMacs>());
    results.discovery_done({"A1:B2:C3:D4:E5:F6"});
    run_posted();

    EXPECT_EQ(inserted, (std::vector<Inserted>{{"A1:B2:C3:D4:E5:F6", 513, 3}}));
    EXPECT_EQ(devices().get_wifi_device_code(), 513);
    EXPECT_EQ(row(0).mac, "A1:B2:C3:D4:E5:F6") << "the reachable recorder is sorted first";
    EXPECT_TRUE(row(0).wifi_reachable);
    EXPECT_GT(row(0).connect_order, 0);
    EXPECT_EQ(row(0).firmware_text, "1.0.17");
    EXPECT_EQ(row(0).firmware_number, 17);
    EXPECT_FALSE(row(1).wifi_reachable);
    EXPECT_EQ(window->get_connected_count(), 1);
    const auto check = update_receiver.try_recv();
    ASSERT_TRUE(check);
    const auto* firmware = std::get_if<update::command::CheckFirmware>(&*check);
    ASSERT_TRUE(firmware);
    EXPECT_EQ(firmware->mac, "A1:B2:C3:D4:E5:F6");
    EXPECT_EQ(firmware->model, 513);
    EXPECT_EQ(firmware->firmware, 17);

    results.discovery_done({});
    run_posted();
    EXPECT_FALSE(row(0).wifi_reachable || row(1).wifi_reachable) << "a recorder no longer found is unreachable";
    EXPECT_EQ(window->get_connected_count(), 0);
}

struct HidPorts : WindowPorts {
    void SetUp() override {
        WindowPorts::SetUp();
        results = std::make_unique<usb::UiHidResults>(
            post_to_port<usb::HidUiPort>(ui_poster(*window), [](AppWindow& w) { return std::make_unique<WindowHidPort>(w); }));
        devices().set_connected_devices({recorder_row("K512", 512, 1, "Brama"), recorder_row("K513", 513, 1)});
    }

    std::unique_ptr<usb::UiHidResults> results;
};

TEST_F(HidPorts, PlaceholdersReplaceTheUsbListAndPresenceMarksRowsOnce) {
    results->placeholder_rows({"/dev/hidraw3", "diskmode:/media/QUORV"});
    run_posted();
    ASSERT_EQ(devices().get_usb_devices().size(), 2u);
    EXPECT_EQ(devices().get_usb_devices().at(0).mac, "/dev/hidraw3");
    EXPECT_EQ(devices().get_usb_devices().at(1).connection, 1);
    EXPECT_TRUE(devices().get_usb_devices().at(1).aux_flag_a) << "a placeholder shows as connecting";

    results->placeholder_rows({});
    results->presence({"K513", "K999"}, {});
    run_posted();
    EXPECT_EQ(devices().get_usb_devices().size(), 0u);
    EXPECT_EQ(row(0).mac, "K513");
    EXPECT_TRUE(row(0).usb_attached);
    EXPECT_FALSE(row(1).usb_attached);
    const int order = row(0).connect_order;
    EXPECT_GT(order, 0);
    EXPECT_EQ(window->get_connected_count(), 1);

    results->presence({"K513"}, {});
    run_posted();
    EXPECT_EQ(row(0).connect_order, order) << "a row already present keeps its sequence number";

    results->presence({}, {"K513"});
    run_posted();
    EXPECT_FALSE(row(0).usb_attached || row(1).usb_attached);
    EXPECT_EQ(window->get_connected_count(), 0);
}

TEST_F(HidPorts, NewRecorderIsAnnouncedWithItsFirmware) {
    results->new_recorder({"/dev/hidraw0", "K512", 512, 1, 5, "1.0.5"});
    run_posted();
    EXPECT_EQ(inserted, (std::vector<Inserted>{{"K512", 512, 1}}));
    EXPECT_EQ(row(0).firmware_text, "1.0.5");
    EXPECT_EQ(row(0).firmware_number, 5);
}

TEST_F(HidPorts, PresentedTagOpensTheNewTagDataOrSelectsAKnownTag) {
    auto& tags = window->global<UiTags>();
    tags.set_all_tags({{"00AABBCC01", "", false}, {"0012AB34CD", "", true}});
    tags.set_visible_tags({{"00AABBCC01", "", false}, {"0012AB34CD", "", true}});
    auto& read_state = window->global<UiReadState>();
    usb::RecorderRegisters registers{};

    results->last_registers("K512", registers);
    run_posted();
    EXPECT_EQ(read_state.get_new_tag_token(), "") << "no card waiting opens nothing";

    registers[11] = 0x00, registers[12] = 0x12, registers[13] = 0xAB, registers[14] = 0x34, registers[15] = 0xCD;
    results->last_registers("K512", registers);
    run_posted();
    EXPECT_EQ(tags.get_selected_tag_index(), 1);
    EXPECT_EQ(read_state.get_new_tag_token(), "") << "a known tag is only selected";

    registers[15] = 0xCE;
    results->last_registers("K512", registers);
    run_posted();
    EXPECT_EQ(read_state.get_new_tag_token(), "0012AB34CE");
    EXPECT_EQ(read_state.get_new_tag_device(), QString::fromStdString(window_link::device_label(*window, "K512")));
}

TEST_F(HidPorts, CommandResultsReachTheWindow) {
    QStringList registered;
    window->on_register_events([&](const QString& mac) { registered << mac; });

    results->time_sync("K513", false);
    results->erase_result(true);
    results->fetched_count(2);
    results->events("K513", {{"2026-12-01T07:00:00Z", "Start", "RFID", "00AABBCC01"}, {}});
    run_posted();

    EXPECT_EQ(window->get_time_sync_code(), "ERR_TIME_SYNC");
    EXPECT_EQ(window->get_time_sync_text(), QString::fromStdString(window_link::device_label(*window, "K513")));
    EXPECT_EQ(window->get_device_clear_code(), "OK_ERASE_FLASH");
    EXPECT_EQ(window->get_fetched_events_count(), 2);
    ASSERT_EQ(window->global<UiReadState>().get_downloaded_events().size(), 2u);
    EXPECT_EQ(window->global<UiReadState>().get_downloaded_events().at(0).token, "00AABBCC01");
    EXPECT_EQ(registered, QStringList{"K513"}) << "the download moves on to registering its rows under its MAC";
}

}  // namespace
}  // namespace quorv
