/*
 * Exercises one command and reply exchange with a recorder, on CDC and HID alike. Template helpers
 * run the same steps on either rig: they set a fault, call cmd_transceive, then compare elapsed
 * time, log lines and the number of frames the recorder saw. The frame count tells a reply that
 * was waited for from one that needed a second attempt.
 */
#include "usb/alias_erase.h"
#include "usb/exchange.h"
#include "usb/wifi_settings.h"
#include "usb_rig.h"

#include "support/log_capture.h"

#include <thread>

namespace quorv::usb {
namespace {

using namespace std::chrono_literals;
using test::CdcRig;
using test::HidRig;

// The debug switch is global and outlives a test, so it is turned off again in TearDown to keep it
// from affecting tests that run later.
class DebugLog : public ::testing::Test {
protected:
    void SetUp() override { log::set_debug_enabled(true); }
    void TearDown() override { log::set_debug_enabled(false); }
    test::LogCapture log_;
};

using CmdTransceive = DebugLog;

constexpr const char* kRetryLine = "[cmd_transceive] proba 1/2 nieudana (Brak odpowiedzi urządzenia (timeout)), ponawiam po chwili";

// The time bounds are built from the rig's own timings, so they stay right if those change. They
// prove that the pause happens between the attempts and that the number of attempts is two.
template <class Rig>
void check_retry_timing(test::LogCapture& log) {
    Rig rig;
    const auto& t = rig.handle.timings;
    const UsbFrame status = command_frame(usb_command::kWifiStatus, {0x01});

    // First attempt times out, the second one answers.
    rig.core->set_fault(usb_command::kWifiStatus, {.no_reply = true});
    auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(cmd_transceive(rig.handle, status).has_value());
    auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_GE(elapsed, t.reply_timeout + t.transceive_retry_pause);
    // The second attempt has to be answered before its own timeout would end; otherwise the call
    // would have waited through two full timeouts.
    EXPECT_LT(elapsed, 2 * t.reply_timeout + t.transceive_retry_pause);
    EXPECT_EQ(log.count(kRetryLine), 1u);
    EXPECT_EQ(rig.core->frames().size(), 2u);

    // Both attempts fail: no reply, and only the first failure is logged.
    log.clear();
    // The fault covers exactly two replies. A third attempt would be answered and turn the
    // expected failure into a success.
    rig.core->set_fault(usb_command::kWifiStatus, {.times = 2, .no_reply = true});
    started = std::chrono::steady_clock::now();
    EXPECT_FALSE(cmd_transceive(rig.handle, status).has_value());
    elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_GE(elapsed, 2 * t.reply_timeout + t.transceive_retry_pause);
    EXPECT_LT(elapsed, 3 * t.reply_timeout + t.transceive_retry_pause);
    // Matches the prefix without the attempt number, so a line about the second failure would
    // raise the count too.
    EXPECT_EQ(log.count("[cmd_transceive] proba"), 1u);
}

TEST_F(CmdTransceive, RetriesOnceAfterAPauseOnCdc) { check_retry_timing<CdcRig>(log_); }
TEST_F(CmdTransceive, RetriesOnceAfterAPauseOnHid) { check_retry_timing<HidRig>(log_); }

TEST_F(CmdTransceive, NoHandleReturnsAtOnceWithoutLogging) {
    RecorderHandle none;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(cmd_transceive(none, command_frame(usb_command::kWifiStatus, {0x01})));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10ms);
    EXPECT_TRUE(log_.lines().empty());
}

template <class Rig>
void check_stale_and_zero_replies() {
    Rig rig;
    rig.core->set_nvs_text(kAliasSlot, "Hala");
    // A stale copy of the status reply is left behind; the next exchange discards it.
    rig.core->set_fault(usb_command::kWifiStatus, {.stale_extra = true});
    ASSERT_TRUE(cmd_transceive(rig.handle, command_frame(usb_command::kWifiStatus, {0x01})));
    // Gives the extra copy time to arrive, so that it is already waiting when the next exchange
    // begins.
    std::this_thread::sleep_for(20ms);
    // Replies that start with a zero byte are never taken as the reply.
    rig.core->set_fault(usb_command::kNvsRead, {.zero_replies_before = 2});
    const auto reply = cmd_transceive(rig.handle, nvs_read_frame(kAliasSlot, 60));
    ASSERT_TRUE(reply);
    // Byte 1 is the length of the stored text, 4 for "Hala", and the text itself starts at byte 2.
    EXPECT_EQ((*reply)[1], 4);
    EXPECT_EQ((*reply)[2], 'H');
}

TEST(CmdTransceiveReplies, StaleAndZeroRepliesAreDiscardedOnCdc) { check_stale_and_zero_replies<CdcRig>(); }
TEST(CmdTransceiveReplies, StaleAndZeroRepliesAreDiscardedOnHid) { check_stale_and_zero_replies<HidRig>(); }

TEST(CmdTransceiveReplies, CdcReplySplitInTwoIsJoined) {
    CdcRig rig;
    rig.core->set_wifi(true, "Biuro");
    rig.core->set_fault(usb_command::kWifiStatus, {.split_gap = 20ms});
    EXPECT_EQ(wifi_status(rig.handle), (UsbWifiStatus{true, "Biuro"}));
    // A single frame shows that the two halves were joined within one attempt, not that a retry
    // happened to succeed.
    EXPECT_EQ(rig.core->frames().size(), 1u);
}

TEST(CmdTransceiveReplies, DelayWithinTheLimitIsWaitedFor) {
    CdcRig rig;
    rig.core->set_nvs_text(kAliasSlot, "Magazyn");
    // The delay must stay below the rig's reply timeout. If it were longer, the command would be
    // sent again and the frame count would be 2.
    rig.core->set_fault(usb_command::kNvsRead, {.delay = 150ms});
    EXPECT_EQ(read_alias_usb(rig.handle), "Magazyn");
    EXPECT_EQ(rig.core->frames().size(), 1u);
}

}  // namespace
}  // namespace quorv::usb
