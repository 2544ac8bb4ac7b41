// update_firmware_info with a change of the whole row: which row it reaches, what waits in the
// queue, and how a device list rebuild takes the queue.
#include "ui_update/firmware_info_update.h"

#include "common/log.h"
#include "contract/shared_globals.h"
#include "support/log_capture.h"
#include "ui_update/apply_devices.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

// A USB-attached row with its other fields at their defaults. The tests compare rows whole, so two
// rows built here from the same arguments are equal.
UiDeviceRow row(std::string mac, std::string version = "") {
    UiDeviceRow r;
    r.mac = std::move(mac);
    r.firmware_text = std::move(version);
    r.usb_attached = true;
    return r;
}

// The offer of the update server, in the row's fields.
void offer(UiDeviceRow& r) {
    // The offer leaves firmware_number and firmware_text alone. Those are the values a queued
    // UiDeviceInfo keeps beside the MAC, so the case without a row adds version_7 to see which
    // part of a mixed change waits.
    r.aux_flag_b = false;  // checking done
    r.update_available = true;
    r.aux_number_c = 9;
    r.available_firmware = "1.0.9";
    r.aux_text = "Poprawki";
    r.aux_number_b = 4096;
}

void version_7(UiDeviceRow& r) {
    r.firmware_number = 7;
    r.firmware_text = "1.0.7";
}

// The rows and the queue before, the changes run on them in order, and both lists after. The lists
// are compared whole, so a change to another row or a different queue order fails too.
struct Case {
    const char* name;
    std::vector<UiDeviceRow> rows;
    std::vector<UiDeviceInfo> queued;
    std::vector<std::pair<std::string, DeviceRowChange>> changes;
    std::vector<UiDeviceRow> rows_after;
    std::vector<UiDeviceInfo> queued_after;
};

TEST(UpdateFirmwareInfo, ChangesTheFirstRowOfTheExactMacOrQueuesTheVersion) {
    UiDeviceRow offered = row("A");
    offer(offered);
    UiDeviceRow second_a = row("A", "1.0.1");
    UiDeviceRow first_a_versioned = row("A");
    version_7(first_a_versioned);
    const std::vector<Case> cases{
        {"found", {row("B"), row("A")}, {}, {{"A", offer}}, {row("B"), offered}, {}},
        {"no row: only the version waits", {row("B")}, {}, {{"A", [](UiDeviceRow& r) { offer(r); version_7(r); }}},
         {row("B")}, {{"A", "1.0.7", 7}}},
        {"two rows with one MAC", {row("A"), second_a}, {}, {{"A", version_7}}, {first_a_versioned, second_a}, {}},
        {"MAC in other case", {row("a")}, {}, {{"A", version_7}}, {row("a")}, {{"A", "1.0.7", 7}}},
        {"queued twice: the later one, last",
         {},
         {{"A", "1.0.1", 1}, {"B", "1.0.2", 2}},
         {{"A", version_7}},
         {},
         {{"B", "1.0.2", 2}, {"A", "1.0.7", 7}}},
        {"a change without a version keeps the waiting one",
         {},
         {},
         {{"A", version_7}, {"A", [](UiDeviceRow& r) { r.update_available = false; r.status_text.clear(); }}},
         {},
         {{"A", "1.0.7", 7}}},
    };
    for (const Case& c : cases) {
        SharedGlobals globals;
        auto& devices = globals.get<UiDevices>();
        devices.set_connected_devices(c.rows);
        devices.set_device_infos(c.queued);
        // With A queued as 1.0.1 before B, the change drops that entry and adds 1.0.7 behind B,
        // which leaves B, A. In the last case the second change sets no version, so the 1.0.7
        // queued by the first must survive it.
        for (const auto& [mac, change] : c.changes) update_firmware_info(globals, mac, change);
        EXPECT_EQ(devices.get_connected_devices().rows(), c.rows_after) << c.name;
        EXPECT_EQ(devices.get_device_infos().rows(), c.queued_after) << c.name;
    }
}

TEST(UpdateFirmwareInfo, LogsBothPaths) {
    SharedGlobals globals;
    globals.get<UiDevices>().set_connected_devices({row("A", "1.0.1")});
    test::LogCapture log;
    // The debug switch is not part of globals and would outlast this test, so it is turned off
    // again once both updates have run.
    log::set_debug_enabled(true);
    update_firmware_info(globals, "A", DeviceRowChange(version_7));
    update_firmware_info(globals, "B", DeviceRowChange(version_7));
    log::set_debug_enabled(false);
    // The message holds the version before and after, so the old text must be read before the
    // change overwrites it.
    EXPECT_TRUE(log.contains("[DEBUG] update_firmware_info(A): wiersz znaleziony bezpośrednio, current_version_str 1.0.1 -> 1.0.7"));
    EXPECT_TRUE(log.contains("[DEBUG] update_firmware_info(B): BRAK wiersza w DeviceInfos — trafia do kolejki oczekujących"));
}

TEST(UpdateFirmwareInfo, ReplayTakesEveryEntryWhoseRecorderNowHasARow) {
    SharedGlobals globals;
    auto& devices = globals.get<UiDevices>();
    devices.set_connected_devices({row("A", "1.0.3")});
    devices.set_device_infos({{"A", "1.0.7", 7}, {"B", "1.0.8", 8}, {"C", "1.0.9", 9}});
    // A has a row already and B gets one from this merge, so both leave the queue, though only B
    // takes the queued version. C is not among the stored recorders and waits on.
    merge_device_rows(devices, {{"A", "", 513, 2}, {"B", "", 513, 2}});
    const auto& rows = devices.get_connected_devices().rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].firmware_text, "1.0.3") << "a row's own version stays";
    EXPECT_EQ(rows[1].firmware_text, "1.0.8");
    EXPECT_EQ(rows[1].firmware_number, 8);
    EXPECT_EQ(devices.get_device_infos().rows(), (std::vector<UiDeviceInfo>{{"C", "1.0.9", 9}}));
}

}  // namespace
}  // namespace quorv
