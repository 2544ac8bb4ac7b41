#include "usb/recorder_clock.h"
#include "usb/registers.h"
#include "usb_rig.h"

namespace quorv::usb {
namespace {

using test::CdcRig;
using test::frames_hex;
using test::HidRig;
using Frames = std::vector<std::string>;

const std::array<std::uint8_t, 5> kCard{0x00, 0x00, 0x00, 0x00, 0x01};
const Frames kReadAndClear{"FC 0B 00 20 00 00 10", "FE 07", "FD 06 00 20 00 0B"};

template <class Rig>
void check_card_is_read_and_cleared() {
    Rig rig;
    rig.core->set_last_card(kCard);
    const auto first = read_registers(rig.handle);
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(card_number_text(*first), "0000000001");
    EXPECT_EQ(frames_hex(*rig.core), kReadAndClear);
    EXPECT_EQ(rig.core->registers(kLastCardRegister, 5), std::vector<std::uint8_t>(5, 0));
    rig.core->clear_frames();
    const auto second = read_registers(rig.handle);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(card_number_text(*second), "0000000000");
    EXPECT_EQ(rig.core->frames().size(), 1u);
}

TEST(ReadRegisters, WaitingCardIsReportedOnceOnCdc) { check_card_is_read_and_cleared<CdcRig>(); }
TEST(ReadRegisters, WaitingCardIsReportedOnceOnHid) { check_card_is_read_and_cleared<HidRig>(); }

TEST(ReadRegisters, RefusedFillBufferDiffersBetweenLinks) {
    HidRig hid;
    hid.core->set_last_card(kCard);
    hid.core->set_fault(usb_command::kFillBuffer, {.refuse = true});
    const auto on_hid = read_registers(hid.handle);
    ASSERT_TRUE(on_hid.ok());
    EXPECT_EQ(card_number_text(*on_hid), "0000000001");
    EXPECT_EQ(frames_hex(*hid.core), (Frames{"FC 0B 00 20 00 00 10", "FE 07"}));
    EXPECT_EQ(hid.core->registers(kLastCardRegister, 5), std::vector<std::uint8_t>(kCard.begin(), kCard.end()));

    CdcRig cdc;
    cdc.core->set_last_card(kCard);
    cdc.core->set_fault(usb_command::kFillBuffer, {.refuse = true});
    EXPECT_EQ(read_registers(cdc.handle).error().message, "Device Error");
    EXPECT_EQ(frames_hex(*cdc.core), (Frames{"FC 0B 00 20 00 00 10", "FE 07"}));
}

TEST(ReadRegisters, RefusedReadGivesZeroRegisters) {
    CdcRig cdc;
    cdc.core->set_last_card(kCard);
    cdc.core->set_fault(usb_command::kRead, {.refuse = true});
    const auto got = read_registers(cdc.handle);
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(*got, RecorderRegisters{});
    EXPECT_EQ(cdc.core->frames().size(), 1u);
}

TEST(ReadRegisters, NoReplyIsTheTimeoutError) {
    CdcRig cdc;
    cdc.core->set_fault(usb_command::kRead, {.no_reply = true});
    EXPECT_EQ(read_registers(cdc.handle).error().message, kNoReplyText);
    HidRig hid;
    hid.core->set_fault(usb_command::kRead, {.no_reply = true});
    EXPECT_EQ(read_registers(hid.handle).error().message, kNoReplyText);
}

const ClockPayload kClock{0x09, 0x05, 0x0E, 0x10, 0x0C, 0x1A};

TEST(WriteDatetime, SetsTheRecorderClock) {
    CdcRig cdc;
    ASSERT_TRUE(write_datetime(cdc.handle, kClock).ok());
    EXPECT_EQ(cdc.core->registers(kClockRegister, 6), std::vector<std::uint8_t>(kClock.begin(), kClock.end()));
    HidRig hid;
    ASSERT_TRUE(write_datetime(hid.handle, kClock).ok());
    EXPECT_EQ(hid.core->registers(kClockRegister, 6), std::vector<std::uint8_t>(kClock.begin(), kClock.end()));
}

TEST(WriteDatetime, RefusalsPerLink) {
    struct Case {
        std::uint8_t refused;
        const char* hid_error;  // empty: success
        const char* cdc_error;
        std::size_t hid_frames;
    };
    const Case cases[] = {
        {usb_command::kFillBuffer, "", "Urządzenie odrzuciło zapis daty/czasu (FILLBUFFER)", 1},
        {usb_command::kSaveBuffer, "Device Error", "Urządzenie odrzuciło zapis daty/czasu (SAVEBUFFER)", 2},
    };
    for (const auto& c : cases) {
        HidRig hid;
        hid.core->set_fault(c.refused, {.refuse = true});
        const auto on_hid = write_datetime(hid.handle, kClock);
        EXPECT_EQ(on_hid.ok() ? std::string() : on_hid.error().message, c.hid_error);
        EXPECT_EQ(hid.core->frames().size(), c.hid_frames);

        CdcRig cdc;
        cdc.core->set_fault(c.refused, {.refuse = true});
        EXPECT_EQ(write_datetime(cdc.handle, kClock).error().message, c.cdc_error);
    }
}

}  // namespace
}  // namespace quorv::usb
