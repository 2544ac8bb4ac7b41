/*
 * Checks the helpers that keep the recorder list, by filling the device globals with rows, calling
 * one helper and reading the rows or firmware fields it leaves. Rows are found by MAC and carry
 * both stored data and live link state; a merge with the stored recorders replaces the first and
 * keeps most of the second. Versions for recorders without a row wait in a queue that the merge
 * takes from. Summary flags and popup percentages are derived from the rows, so they follow only
 * once a refresh, a sync or a firmware update has run.
 */
#include "contract/shared_globals.h"
#include "link_window.h"
#include "ui_update/apply_devices.h"
#include "ui_update/firmware_info_update.h"
#include "ui_update/recorder_rows.h"
#include "wifi/discovered_recorders.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace quorv {
namespace {

using test::recorder_row;

// The reference points into globals, so globals must stay declared before it. Each test gets its
// own pair and starts without the rows of another.
struct DeviceGlobals : ::testing::Test {
    SharedGlobals globals;
    UiDevices& devices = globals.get<UiDevices>();
};

TEST_F(DeviceGlobals, LabelsModelsAndLinks) {
    auto hid = recorder_row("AA:BB:CC:DD:EE:01", 512, 1, "Brama");
    auto cdc_unknown = recorder_row("12345", 513, 2);
    auto cdc_plain = recorder_row("AA:BB:CC:DD:EE:03", 513, 2);
    // One MAC with two rows, detached on connection 1 and attached on connection 2. The lookup of
    // the USB connection must pass over the first and answer 2.
    auto twice_off = recorder_row("AA:BB:CC:DD:EE:04", 513, 1);
    auto twice_on = recorder_row("AA:BB:CC:DD:EE:04", 513, 2);
    twice_on.usb_attached = true;
    devices.set_connected_devices(
        {hid, cdc_unknown, cdc_plain, twice_off, twice_on, recorder_row("aa:bb:cc:dd:ee:03", 512, 3)});
    // The model to fall back on when a MAC has no row, hence 515 for the unknown recorder below.
    devices.set_wifi_device_code(515);

    // The row has the alias Brama, but a 512 on connection 1 is labelled by its MAC alone.
    EXPECT_EQ(device_label(devices, "AA:BB:CC:DD:EE:01"), "AA:BB:CC:DD:EE:01");
    // 12345 does not have the form of a MAC, so the label says that the MAC is unknown instead of
    // showing it.
    EXPECT_EQ(device_label(devices, "12345"), "K513W (MAC: nieznany)");
    EXPECT_EQ(device_label(devices, "AA:BB:CC:DD:EE:03"), "K513W (MAC:AA:BB:CC:DD:EE:03)");
    EXPECT_EQ(device_label(devices, "unknown"), "unknown");
    EXPECT_EQ(device_model_by_mac(devices, "12345"), 513);
    EXPECT_EQ(device_model_by_mac(devices, "unknown"), 515);
    EXPECT_EQ(device_usb_connection(devices, "AA:BB:CC:DD:EE:04"), 2);
    // A row is not enough: this recorder has one on connection 1 but is not attached, so there is
    // no USB connection to name.
    EXPECT_EQ(device_usb_connection(devices, "AA:BB:CC:DD:EE:01"), std::nullopt);
    // Colons and letter case do not make two entries; a MAC of another length is left out.
    EXPECT_EQ(wifi_device_macs(devices),
              (std::vector<std::string>{"aabbccddee01", "aabbccddee03", "aabbccddee04"}));

    devices.set_connected_devices({recorder_row("AA:BB:CC:DD:EE:05", 513, 3, "Hall")});
    EXPECT_EQ(device_label(devices, "AA:BB:CC:DD:EE:05"), "K513WiFi (Hall)");
    // A recorder a link reported: by its row, or without one by the model it reported where it did.
    EXPECT_EQ(reported_device_label(devices, "AA:BB:CC:DD:EE:05", 512, 2), "K513WiFi (Hall)");
    // Without a row the reported model and connection choose the label: 513 on 2 gives the K513W
    // form, while 512 on 1 and the model 0 give the bare MAC.
    EXPECT_EQ(reported_device_label(devices, "24:0A:C4:77:77:01", 513, 2), "K513W (MAC:24:0A:C4:77:77:01)");
    EXPECT_EQ(reported_device_label(devices, "24:0A:C4:77:77:02", 512, 1), "24:0A:C4:77:77:02");
    EXPECT_EQ(reported_device_label(devices, "24:0A:C4:77:77:03", 0, 3), "24:0A:C4:77:77:03");
}

TEST(RecorderRows, NetworkAddressLookup) {
    wifi::DiscoveredRecorders recorders;
    recorders.replace({{"AA:BB", "http://10.0.0.5"}});
    EXPECT_EQ(wifi_address_of(recorders, "AA:BB"), "http://10.0.0.5");
    // The lookup compares the MAC exactly, so other letter case finds no address.
    EXPECT_EQ(wifi_address_of(recorders, "aa:bb"), std::nullopt);
}

TEST_F(DeviceGlobals, SortsConnectedFirstByConnectionOrder) {
    auto a = recorder_row("A", 512, 2);
    auto b = recorder_row("B", 512, 2);
    b.usb_attached = true;
    b.connect_order = 7;
    auto c = recorder_row("C", 512, 3);
    // Reachable over WiFi counts as connected just as USB attachment does. C with order 3
    // therefore comes before B with order 7, and the returned count is 2.
    c.wifi_reachable = true;
    c.connect_order = 3;
    auto d = recorder_row("D", 512, 2);
    devices.set_connected_devices({a, b, c, d});
    EXPECT_EQ(sort_device_rows(devices), 2);
    std::vector<std::string> order;
    for (const auto& r : devices.get_connected_devices().rows()) order.push_back(r.mac);
    // A and D are not connected and follow in the order they were given.
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A", "D"}));
}

TEST_F(DeviceGlobals, SummaryFlagsCountOnlyConnectedRecorders) {
    auto& firmware = globals.get<UiFirmware>();
    auto done = recorder_row("A", 513, 2);
    done.usb_attached = true;
    // The update is available but already done, so this connected recorder must not raise the
    // update flag.
    done.update_available = done.update_done = true;
    auto away = recorder_row("B", 513, 2);
    away.downloading = true;
    away.update_available = true;
    devices.set_connected_devices({done, away});
    // Both flags start as true, so the refresh has to clear them and not merely leave them unset.
    firmware.set_any_update_available(true);
    firmware.set_any_device_busy(true);
    refresh_device_summary(globals);
    EXPECT_FALSE(firmware.get_any_update_available());
    EXPECT_FALSE(firmware.get_any_device_busy());

    // One link is enough to make its waiting update and its download count. The list holds copies
    // of the rows, so the changed row must be set again before the refresh.
    away.wifi_reachable = true;
    devices.set_connected_devices({done, away});
    refresh_device_summary(globals);
    EXPECT_TRUE(firmware.get_any_update_available());
    EXPECT_TRUE(firmware.get_any_device_busy());
}

TEST_F(DeviceGlobals, FollowedRecorderProgressReachesTheFirmwarePopups) {
    auto& firmware = globals.get<UiFirmware>();
    auto r = recorder_row("A", 513, 2);
    // Three different percentages, so a value copied into the wrong popup field shows up.
    r.download_percent = 100;
    r.upload_percent = 40;
    r.restart_percent = 5;
    r.firmware_text = "1.0.9";
    devices.set_connected_devices({r});
    sync_selected_device(globals, "A");
    EXPECT_EQ(firmware.get_firmware_percent(), 0);  // not the followed recorder

    firmware.set_firmware_device_key("A");
    sync_selected_device(globals, "A");
    EXPECT_EQ(firmware.get_firmware_percent(), 100);
    EXPECT_EQ(firmware.get_write_percent(), 40);
    EXPECT_EQ(firmware.get_restart_percent(), 5);
    // The row already holds 1.0.9, but the popup gets it as the installed version only once
    // update_done is set.
    EXPECT_EQ(firmware.get_installed_version(), "");
    r.update_done = true;
    devices.set_connected_devices({r});
    sync_selected_device(globals, "A");
    EXPECT_EQ(firmware.get_installed_version(), "1.0.9");
}

TEST_F(DeviceGlobals, StoredRowsKeepTheLiveStateOfKnownRecorders) {
    auto live = recorder_row("A", 512, 1, "old alias");
    live.usb_attached = true;
    live.connect_order = 4;
    live.firmware_text = "1.0.3";
    live.uploading = true;
    live.aux_flag_a = true;
    // G is reachable but not among the stored recorders, and the merge drops its row: live state
    // alone does not keep a recorder in the list.
    auto gone = recorder_row("G", 512, 2);
    gone.wifi_reachable = true;
    devices.set_connected_devices({live, gone});
    devices.set_device_infos({{"B", "1.0.7", 7}, {"A", "1.0.8", 8}, {"X", "1.0.1", 1}});

    // The stored alias, model and connection replace those of A, whose live fields stay, except
    // aux_flag_a, which is cleared. B is new, so it starts detached and takes 1.0.7 from the
    // queue. The set of recorders differs from the one shown, so the rows follow the stored order
    // B, A.
    merge_device_rows(devices, {{"B", "", 513, 3}, {"A", "Brama", 513, 2}});
    const auto& rows = devices.get_connected_devices().rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mac, "B");
    EXPECT_EQ(rows[0].firmware_text, "1.0.7");  // the waiting information found its row
    EXPECT_EQ(rows[0].firmware_number, 7);
    EXPECT_FALSE(rows[0].usb_attached);
    EXPECT_EQ(rows[1].alias, "Brama");
    EXPECT_EQ(rows[1].model_number, 513);
    EXPECT_EQ(rows[1].connection, 2);
    EXPECT_TRUE(rows[1].usb_attached);
    EXPECT_EQ(rows[1].connect_order, 4);
    EXPECT_EQ(rows[1].firmware_text, "1.0.3");
    EXPECT_TRUE(rows[1].uploading);
    EXPECT_FALSE(rows[1].aux_flag_a);
    // A's row keeps its own version and A leaves the queue; X has no row and waits on.
    std::vector<std::string> waiting;
    for (const auto& info : devices.get_device_infos().rows()) waiting.push_back(info.mac);
    EXPECT_EQ(waiting, (std::vector<std::string>{"X"}));
}

// The cards are the list's delegates: a snapshot of the recorders shown rewrites their rows where
// they are shown, so no card (nor a control of it with the keyboard focus) is made anew; another
// set of recorders replaces the list in the stored order.
TEST_F(DeviceGlobals, StoredRowsOfTheRecordersShownAreRewrittenInTheirPlaces) {
    struct Case {
        const char* name;
        std::vector<db::DeviceRow> stored;
        // Whether the model is expected to be reset, which makes a view build its delegates anew.
        bool reset;
        std::vector<std::string> shown;  // "mac alias" in the list's order
    };
    // In the first case the stored order is B, A but the list stays A, B, because the set is the
    // same. The last case has two rows before and after, so comparing the number of rows would not
    // be enough to tell the sets apart.
    const std::vector<Case> cases{
        {"the same recorders, newest first", {{"B", "", 513, 3}, {"A", "Brama", 513, 2}}, false, {"A Brama", "B "}},
        {"one more", {{"C", "", 513, 2}, {"B", "", 513, 3}, {"A", "", 513, 2}}, true, {"C ", "B ", "A "}},
        {"one in place of another", {{"C", "", 513, 2}, {"A", "", 513, 2}}, true, {"C ", "A "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = recorder_row("A", 513, 2, "Hala");
        a.usb_attached = true;
        devices.set_connected_devices({a, recorder_row("B", 513, 3)});
        auto& model = devices.get_connected_devices();
        // The spy is made after the starting rows are set, so it counts the resets of the merge
        // alone.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        merge_device_rows(devices, c.stored);
        EXPECT_EQ(resets.size(), c.reset ? 1 : 0);
        std::vector<std::string> shown;
        // A row without an alias leaves the trailing space seen in the expected texts.
        for (const UiDeviceRow& row : model.rows()) shown.push_back(row.mac + " " + row.alias);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(DeviceGlobals, FirmwareChangesReachTheRowOrWaitForIt) {
    auto& firmware = globals.get<UiFirmware>();
    auto r = recorder_row("A", 513, 2);
    r.usb_attached = true;
    devices.set_connected_devices({r});
    devices.set_device_infos({{"B", "1.0.1", 1}});
    // A is the followed recorder, so its upload percentage must also reach the popup's write
    // percentage without a separate sync call.
    firmware.set_firmware_device_key("A");

    update_firmware_info(globals, "A", device_info_ota_started());
    update_firmware_info(globals, "A", device_info_set_ota_percent(60));
    const UiDeviceRow& now = devices.get_connected_devices().at(0);
    EXPECT_TRUE(now.uploading);
    EXPECT_EQ(now.upload_percent, 60);
    EXPECT_TRUE(firmware.get_any_device_busy());
    EXPECT_EQ(firmware.get_write_percent(), 60);

    // B has no row, so its version goes to the queue, where 1.0.9 takes the place of the waiting
    // 1.0.1. The size stays 1, as a second entry for the same MAC would leave the old version
    // waiting too.
    update_firmware_info(globals, "B", device_info_set_version(9, "1.0.9"));
    ASSERT_EQ(devices.get_device_infos().size(), 1u);
    EXPECT_EQ(devices.get_device_infos().at(0), (UiDeviceInfo{"B", "1.0.9", 9}));
}

}  // namespace
}  // namespace quorv
