/*
 * Drives the serial link from outside: writes to an unplugged port with their growing pauses, the
 * log line for a port that cannot be opened, and ports named in the environment. Debug logging and
 * the environment variable are process-wide, so the tests put them back before they end.
 */
#include "platform/serial_port_enumerator.h"
#include "usb/link_io.h"
#include "usb/recorder_ids.h"
#include "usb_rig.h"

#include "support/log_capture.h"

#include <cstdlib>

namespace quorv::usb {
namespace {

TEST(SerialLink, WriteRetriesPauseLongerEachTime) {
    test::CdcRig rig;
    rig.pty.unplug();
    log::set_debug_enabled(true);
    test::LogCapture log;
    const auto& t = rig.handle.timings;
    const std::vector<std::uint8_t> bytes(64, 0xFB);
    const auto started = std::chrono::steady_clock::now();
    const auto written = cdc_write_with_retry(rig.port(), bytes, 3, t);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    log::set_debug_enabled(false);
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.error().message.empty());
    // Pauses of 1, 2 and 3 steps add up to 6, or 60 ms at the rig's 10 ms step. It is a lower
    // bound, since the attempts take time too.
    EXPECT_GE(elapsed, t.write_retry_pause_step * 6);
    EXPECT_EQ(log.count("[ota][CDC] write nieudany (proba "), 3u);
    EXPECT_TRUE(log.contains("(proba 3/3): " + written.error().message));
}

TEST(SerialLink, OpenFailureIsLogged) {
    log::set_debug_enabled(true);
    test::LogCapture log;
    EXPECT_EQ(open_port("/dev/quorv-no-such-port"), nullptr);
    log::set_debug_enabled(false);
    EXPECT_TRUE(log.contains("Failed to open port: "));
}

TEST(SerialLink, EnumeratorAddsPortsFromTheEnvironment) {
    // The empty entry and the repeated port must both vanish from the result, and a port passed as
    // the third argument is left out.
    setenv("QUORV_SERIAL_PORTS", "/dev/pts/90:/dev/pts/91::/dev/pts/90", 1);
    EXPECT_EQ(find_serial_ports(kCdcRecorderVendor, kCdcRecorderProduct, ""),
              (std::vector<std::string>{"/dev/pts/90", "/dev/pts/91"}));
    EXPECT_EQ(find_serial_ports(kCdcRecorderVendor, kCdcRecorderProduct, "/dev/pts/90"),
              std::vector<std::string>{"/dev/pts/91"});
    unsetenv("QUORV_SERIAL_PORTS");
}

}  // namespace
}  // namespace quorv::usb
