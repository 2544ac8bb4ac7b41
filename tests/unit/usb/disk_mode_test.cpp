#include "sim/hid/fake_drives.h"
#include "support/log_capture.h"
#include "support/read_file.h"
#include "support/temp_dir.h"
#include "usb/disk_mode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace quorv::usb {
namespace {

using test::read_file;

void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FindDiskModeDrive, KeepsTheDrivesWhoseLabelBeginsWithThePrefixInOrder) {
    sim::FakeDrives drives;
    drives.set({{"/media/a", "QUORV Disk"},
                {"/media/b", "quorv disk"},
                {"/media/c", "QUORV Disk 2"},
                {"/media/d", ""},
                {"/media/e", "My QUORV Disk"},
                {"/media/f", "QUORV Dis"}});
    test::LogCapture log;
    log::set_debug_enabled(true);
    const auto roots = find_disk_mode_drive(drives);
    log::set_debug_enabled(false);
    EXPECT_EQ(roots, (std::vector<std::filesystem::path>{"/media/a", "/media/c"}));
    EXPECT_TRUE(log.contains("Found QUORV Disk: /media/c"));

    drives.set({});
    EXPECT_TRUE(find_disk_mode_drive(drives).empty());
}

TEST(SwitchDiskToHid, WritesTheCommandAtTheStartWithoutTruncating) {
    test::TempDir drive;
    ASSERT_TRUE(switch_disk_to_hid(drive.path()).ok());
    EXPECT_EQ(read_file(drive / "Readme.txt"), "enterhid");

    write_file(drive / "Readme.txt", "Recorder in disk mode. Readme.");
    ASSERT_TRUE(switch_disk_to_hid(drive.path()).ok());
    EXPECT_EQ(read_file(drive / "Readme.txt"), "enterhid in disk mode. Readme.");
}

TEST(SwitchDiskToHid, RefusesWhatIsNoRegularFileAndLeavesTheTargetAlone) {
    test::TempDir drive;
    test::TempDir elsewhere;
    write_file(elsewhere / "precious.txt", "keep me");
    std::filesystem::create_symlink(elsewhere / "precious.txt", drive / "Readme.txt");
    EXPECT_FALSE(switch_disk_to_hid(drive.path()).ok());
    EXPECT_EQ(read_file(elsewhere / "precious.txt"), "keep me");

    // A dangling link must not create its target either.
    test::TempDir dangling;
    std::filesystem::create_symlink(elsewhere / "new.txt", dangling / "Readme.txt");
    EXPECT_FALSE(switch_disk_to_hid(dangling.path()).ok());
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "new.txt"));

    // A FIFO is refused at once instead of blocking the thread.
    test::TempDir fifo;
    ASSERT_EQ(::mkfifo((fifo / "Readme.txt").c_str(), 0600), 0);
    EXPECT_FALSE(switch_disk_to_hid(fifo.path()).ok());

    EXPECT_FALSE(switch_disk_to_hid(drive / "missing-folder").ok());
}

}  // namespace
}  // namespace quorv::usb
