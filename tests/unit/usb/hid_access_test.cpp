/*
 * Finds one HID recorder among several by its identity and sets its clock. The lookup first uses
 * the table of paths and identities, which needs no traffic, and otherwise asks the recorders for
 * their key. The tests tell these routes apart by counting the frames each simulated recorder
 * received.
 */
#include "usb/hid_access.h"
#include "usb_rig.h"

namespace quorv::usb {
namespace {

using namespace std::chrono;

// Model byte 1 answers as K512 and 2 as K513. The cores are shared with the backend, so a test can
// still inspect their frames and registers after a handle was opened.
struct TwoRecorders {
    TwoRecorders() {
        first->set_model_byte(1);
        second->set_model_byte(2);
        backend.attach("/dev/hidraw1", first);
        backend.attach("/dev/hidraw2", second);
    }
    std::shared_ptr<sim::RecorderCore> first = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid);
    std::shared_ptr<sim::RecorderCore> second = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid);
    sim::SimHidBackend backend;
};

TEST(HidOpenByMac, KnownPathIsOpenedWithoutReadingAndUnknownKeyIsAsked) {
    TwoRecorders rig;
    const auto timings = test::fast_timings();
    // Known in the table: found by path, nothing is read from any recorder.
    auto by_path = hid_open_by_mac(rig.backend, {{"/dev/hidraw2", "K513-2"}}, "K513-2", timings);
    EXPECT_NE(by_path.hid(), nullptr);
    EXPECT_TRUE(rig.first->frames().empty());
    EXPECT_TRUE(rig.second->frames().empty());
    // Not in the table: each recorder is asked for its key until one matches.
    auto by_key = hid_open_by_mac(rig.backend, {}, "K513", timings);
    EXPECT_NE(by_key.hid(), nullptr);
    EXPECT_EQ(rig.first->frames().size(), 1u);
    EXPECT_EQ(rig.second->frames().size(), 1u);
    // No recorder has this key, so after asking, the result is a handle without a HID device.
    EXPECT_EQ(hid_open_by_mac(rig.backend, {}, "K999", timings).hid(), nullptr);
}

TEST(HidSyncClock, SetsTheClockOfTheNamedRecorder) {
    TwoRecorders rig;
    const auto timings = test::fast_timings();
    const HidDeviceTable table{{"/dev/hidraw1", "K512"}, {"/dev/hidraw2", "K513"}};
    const sys_seconds time = sys_days{2026y / 12 / 16} + 13h + 5min + 9s;
    ASSERT_TRUE(hid_sync_clock("K513", rig.backend, table, time, timings).ok());
    // The registers hold hour 14 for the given 13:05:09, because the clock is written one hour
    // ahead.
    EXPECT_EQ(rig.second->registers(0x200002, 6), (std::vector<std::uint8_t>{9, 5, 14, 16, 12, 26}));
    EXPECT_TRUE(rig.first->frames().empty());
    // The table has K512 but not K512-2. The suffix is part of the identity, so the call fails and
    // does not fall back to K512.
    EXPECT_EQ(hid_sync_clock("K512-2", rig.backend, table, time, timings).error().message, kHidRecorderMissingText);
}

}  // namespace
}  // namespace quorv::usb
