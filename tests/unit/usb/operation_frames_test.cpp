// Golden frames: what each operation puts on the line, over the real pseudo-terminal
// (CDC) and the HID interface, as the simulated recorder received it.
#include "usb/alias_erase.h"
#include "usb/identity.h"
#include "usb/recorder_clock.h"
#include "usb/registers.h"
#include "usb/wifi_settings.h"
#include "usb_rig.h"

#include <functional>

namespace quorv::usb {
namespace {

using test::CdcRig;
using test::frames_hex;
using test::HidRig;
using Frames = std::vector<std::string>;

struct OperationCase {
    const char* name;
    std::function<void(RecorderHandle&)> run;
    Frames cdc;  // frames a CDC recorder receives
    Frames hid;  // frames a HID recorder receives (empty: it gets none)
};

const ClockPayload kClock{0x09, 0x05, 0x0E, 0x10, 0x0C, 0x1A};

std::vector<OperationCase> operation_cases() {
    return {
        {"read_registers", [](RecorderHandle& h) { EXPECT_TRUE(read_registers(h).ok()); },
         {"FC 0B 00 20 00 00 10"}, {"FC 0B 00 20 00 00 10"}},
        {"read_mac", [](RecorderHandle& h) { EXPECT_TRUE(read_mac(h).has_value()); },
         {"FC 0B 00 20 00 13 06"}, {"FC 0B 00 20 00 00 10"}},
        {"get_model_and_firmware", [](RecorderHandle& h) { get_model_and_firmware(h); },
         {"FC 0B 00 20 00 00 10"}, {}},
        {"get_firmware_version", [](RecorderHandle& h) { get_firmware_version(h); },
         {}, {"FC 0B 00 20 00 00 10"}},
        {"write_datetime", [](RecorderHandle& h) { EXPECT_TRUE(write_datetime(h, kClock).ok()); },
         {"FE 08 09 05 0E 10 0C 1A", "FD 06 00 20 00 02"}, {"FE 08 09 05 0E 10 0C 1A", "FD 06 00 20 00 02"}},
        {"read_alias_usb", [](RecorderHandle& h) { read_alias_usb(h); }, {"F5 00 3C"}, {}},
        {"save_alias_usb", [](RecorderHandle& h) { save_alias_usb(h, "Hala"); }, {"F9 05 00 48 61 6C 61", "F5 00 3C"}, {}},
        {"erase_flash_usb", [](RecorderHandle& h) { EXPECT_TRUE(erase_flash_usb(h)); }, {"BB"}, {"BB"}},
        {"wifi_status", [](RecorderHandle& h) { wifi_status(h); }, {"F8 01"}, {}},
        {"read_wifi_data_usb", [](RecorderHandle& h) { read_wifi_data_usb(h); }, {"F5 01 3C", "F5 02 3C"}, {}},
        {"save_wifi_network_usb", [](RecorderHandle& h) { save_wifi_network_usb(h, "Net", "pw"); },
         {"F9 04 01 4E 65 74", "F9 03 02 70 77"}, {}},
        {"scan_wifi_networks_usb", [](RecorderHandle& h) { scan_wifi_networks_usb(h); },
         {"F4", "F4 01", "F4 01 01"}, {}},
        {"wifi_reset_usb", [](RecorderHandle& h) { EXPECT_EQ(wifi_reset_usb(h), h.cdc() != nullptr); }, {"F2"}, {}},
        {"clear_device_password_usb", [](RecorderHandle& h) { clear_device_password_usb(h); }, {"F9 01 03"}, {}},
    };
}

TEST(OperationFrames, CdcLinkSendsGoldenFrames) {
    CdcRig rig;
    rig.core->set_scan_results({{-40, "A"}, {-50, "B"}});
    for (const auto& c : operation_cases()) {
        rig.core->clear_frames();
        c.run(rig.handle);
        EXPECT_EQ(frames_hex(*rig.core), c.cdc) << c.name;
    }
}

TEST(OperationFrames, HidLinkSendsGoldenFramesAndSkipsWifi) {
    HidRig rig;
    for (const auto& c : operation_cases()) {
        rig.core->clear_frames();
        c.run(rig.handle);
        EXPECT_EQ(frames_hex(*rig.core), c.hid) << c.name;
    }
}

TEST(OperationFrames, EmptyHandleSendsNothing) {
    RecorderHandle none;
    EXPECT_EQ(read_registers(none).error().message, "No device connected");
    EXPECT_EQ(write_datetime(none, kClock).error().message, "No device connected");
    EXPECT_FALSE(read_mac(none));
    EXPECT_FALSE(erase_flash_usb(none));
    EXPECT_FALSE(read_alias_usb(none));
    EXPECT_FALSE(wifi_status(none));
}

}  // namespace
}  // namespace quorv::usb
