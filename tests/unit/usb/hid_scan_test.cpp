#include "hid_rig.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "usb/hid_scan.h"
#include "usb/usb_frame.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quorv::usb {
namespace {

using test::HidThreadRig;
using Strings = std::vector<std::string>;

bool clock_was_written(const sim::RecorderCore& core) {
    for (const auto& frame : core.frames())
        if (frame[0] == usb_command::kSaveBuffer && frame[5] == 0x02) return true;
    return false;
}

TEST(ListHidRecorders, OnlyTheRecordersVendorAndProductInListingOrder) {
    HidThreadRig rig;
    rig.attach("/dev/hidraw3", 1);
    rig.backend.attach("/dev/hidraw4", std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid), 0x1FC9, 0x0005);
    rig.backend.attach("/dev/hidraw5", std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid), 0x1FCA, 0x0004);
    rig.attach("/dev/hidraw1", 2);
    EXPECT_EQ(list_hid_recorders(rig.backend), (Strings{"/dev/hidraw3", "/dev/hidraw1"}));
}

TEST(HidScan, NewRecordersGetUniqueIdentitiesArePostedInOrderAndGetTheirClockSet) {
    HidThreadRig rig;
    auto first = rig.attach("/dev/hidraw0", 1);
    auto second = rig.attach("/dev/hidraw1", 1);
    auto third = rig.attach("/dev/hidraw2", 2);
    test::LogCapture log;

    hid_scan(rig.link, rig.state);

    EXPECT_EQ(rig.state.port_identities,
              (HidDeviceTable{{"/dev/hidraw0", "K512"}, {"/dev/hidraw1", "K512-2"}, {"/dev/hidraw2", "K513"}}));
    EXPECT_EQ(rig.results.calls(), (Strings{
                                       "rows [/dev/hidraw0,/dev/hidraw1,/dev/hidraw2]",
                                       "rows []",
                                       "new K512 512 1 7 1.0.7",
                                       "new K512-2 512 1 7 1.0.7",
                                       "new K513 513 1 7 1.0.7",
                                       "presence [K512,K512-2,K513] lost []",
                                   }));
    EXPECT_TRUE(log.contains("[INFO] [hid_scan] new device: path=/dev/hidraw1 pseudo_mac=K512-2 fw=1.0.7"));
    for (const auto& core : {first, second, third}) EXPECT_TRUE(clock_was_written(*core));

    // A second scan finds the same recorders: no new rows, no clock writes, the same presence.
    for (const auto& core : {first, second, third}) core->clear_frames();
    rig.results.clear();
    hid_scan(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls(), (Strings{"rows []", "rows []", "presence [K512,K512-2,K513] lost []"}));
    for (const auto& core : {first, second, third}) EXPECT_FALSE(clock_was_written(*core));
}

TEST(HidScan, RecorderThatFailsIdentificationIsLostThenAnnouncedAgain) {
    HidThreadRig rig;
    auto core = rig.attach("/dev/hidraw0", 2);
    hid_scan(rig.link, rig.state);
    rig.results.clear();
    test::LogCapture log;

    rig.backend.refuse_open("/dev/hidraw0", "busy");
    hid_scan(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls(),
              (Strings{"rows []", "rows []", "presence [] lost [K513]"}));
    EXPECT_TRUE(rig.state.port_identities.empty());
    EXPECT_TRUE(rig.state.known_identities.empty());

    // Still unidentified: its path shows as a placeholder row.
    rig.results.clear();
    hid_scan(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls(), (Strings{"rows [/dev/hidraw0]", "rows [/dev/hidraw0]", "presence [] lost []"}));

    rig.backend.refuse_open("/dev/hidraw0", "");
    core->clear_frames();
    rig.results.clear();
    hid_scan(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls(),
              (Strings{"rows [/dev/hidraw0]", "rows []", "new K513 513 1 7 1.0.7", "presence [K513] lost []"}));
    EXPECT_TRUE(clock_was_written(*core));
    EXPECT_TRUE(log.contains("[INFO] [hid_scan] open_device failed: busy"));
}

TEST(HidScan, DiskModeDriveIsSwitchedAndShownAfterBothPosts) {
    HidThreadRig rig;
    test::TempDir drive;
    test::TempDir other;
    rig.drives.set({{other.path(), "DATA"}, {drive.path(), "QUORV Disk"}});
    rig.attach("/dev/hidraw0", 1);

    hid_scan(rig.link, rig.state);

    std::ifstream readme(drive / "Readme.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(readme), {}), "enterhid");
    EXPECT_FALSE(std::filesystem::exists(other / "Readme.txt"));
    const std::string row = "diskmode:" + drive.path().string();
    const auto rows = rig.results.calls_of("rows");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "rows [" + row + ",/dev/hidraw0]");
    EXPECT_EQ(rows[1], "rows [" + row + "]");
}

TEST(HidScan, SwitchFailureIsLoggedAndTheScanGoesOn) {
    HidThreadRig rig;
    test::TempDir drive;
    std::filesystem::create_directory(drive / "Readme.txt");
    rig.drives.set({{drive.path(), "QUORV Disk 2"}});
    rig.attach("/dev/hidraw0", 1);
    test::LogCapture log;

    hid_scan(rig.link, rig.state);

    EXPECT_TRUE(log.contains("[ERROR] Błąd przełączania urządzenia w tryb HID: "));
    EXPECT_EQ(rig.results.calls_of("new"), (Strings{"new K512 512 1 7 1.0.7"}));
    EXPECT_EQ(rig.results.calls_of("rows").back(), "rows [diskmode:" + drive.path().string() + "]");
}

TEST(HidScan, RecorderWithoutFirmwareByteIsAnnouncedWithMinusOne) {
    HidThreadRig rig;
    auto core = rig.attach("/dev/hidraw0", 1);
    core->set_fault(usb_command::kRead, {.after = 1, .refuse = true});  // the firmware read
    hid_scan(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls_of("new"), (Strings{"new K512 512 1 -1 "}));
}

TEST(HidScan, NoRecorderAndNoDriveGivesEmptyPostsWithoutMessages) {
    HidThreadRig rig;
    test::LogCapture log;
    hid_scan(rig.link, rig.state);
    EXPECT_EQ(rig.results.calls(), (Strings{"rows []", "rows []", "presence [] lost []"}));
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace quorv::usb
