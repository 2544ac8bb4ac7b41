#include "usb/identity.h"
#include "usb_rig.h"

#include "support/log_capture.h"

namespace quorv::usb {
namespace {

using test::CdcRig;
using test::HidRig;

TEST(Identity, FirmwareText) {
    const std::pair<std::uint8_t, const char*> cases[] = {{0, "1.0.1"}, {3, "1.0.4"}, {4, "1.0.5"}, {5, "1.0.5"}, {12, "1.0.12"}};
    for (const auto& [byte, text] : cases) EXPECT_EQ(firmware_text(byte), text);
}

TEST(Identity, CdcMacAndModel) {
    CdcRig rig;
    EXPECT_EQ(read_mac(rig.handle), "24:0A:C4:12:34:56");
    rig.core->set_mac({0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(read_mac(rig.handle));
    rig.core->set_mac({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_FALSE(read_mac(rig.handle));

    const std::pair<std::uint8_t, std::optional<int>> models[] = {{3, 512}, {4, 513}, {5, 512}, {6, 513}, {7, std::nullopt}};
    rig.core->set_firmware_byte(9);
    for (const auto& [byte, model] : models) {
        rig.core->set_model_byte(byte);
        const auto info = get_model_and_firmware(rig.handle);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->model, model);
        EXPECT_EQ(info->firmware_byte, 9);
    }
    rig.core->set_fault(usb_command::kRead, {.refuse = true});
    EXPECT_FALSE(get_model_and_firmware(rig.handle));
}

TEST(Identity, HidRecordersAreListedWithTheirPseudoKey) {
    auto k512 = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid);
    k512->set_model_byte(1);
    k512->set_firmware_byte(3);
    auto k513 = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid);
    k513->set_model_byte(2);
    k513->set_firmware_byte(12);
    k513->set_fault(usb_command::kRead, {.after = 1, .times = 2, .no_reply = true});  // firmware read fails
    auto unknown = std::make_shared<sim::RecorderCore>(sim::RecorderFamily::Hid);
    unknown->set_model_byte(3);
    sim::SimHidBackend backend;
    backend.attach("/dev/hidraw1", k512);
    backend.attach("/dev/hidraw2", unknown);
    backend.attach("/dev/hidraw3", k513);
    backend.attach("/dev/hidraw4", k512);
    backend.refuse_open("/dev/hidraw4", "Permission denied");
    backend.attach("/dev/hidraw5", k512, 0x1234, 0x0004);

    test::LogCapture log;
    const auto found = hid_identify_device(backend, test::fast_timings());
    const std::vector<HidRecorderInfo> expected{
        {"/dev/hidraw1", "K512", 512, 1, 3, "1.0.4"},
        {"/dev/hidraw3", "K513", 513, 1, -1, ""},
    };
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(log.contains("[INFO] [hid_scan] read_mac=None, path=/dev/hidraw2"));
    EXPECT_TRUE(log.contains("[INFO] [hid_scan] open_device failed: Permission denied"));

    const HidDeviceTable table{{"/dev/hidraw1", "K512"}, {"/dev/hidraw3", "K513"}};
    EXPECT_EQ(hid_path_for_mac(table, "K513"), "/dev/hidraw3");
    EXPECT_FALSE(hid_path_for_mac(table, "K512-2"));
}

TEST(Identity, HidHandleGetsNoCdcModelRead) {
    HidRig rig;
    EXPECT_FALSE(get_model_and_firmware(rig.handle));
    EXPECT_TRUE(rig.core->frames().empty());
    EXPECT_EQ(read_mac(rig.handle), "K512");
}

}  // namespace
}  // namespace quorv::usb
