/*
 * Tests one search round for recorders on the network, using two simulated recorders and a name
 * that leads nowhere. A round asks each listed name for its system info and then its id, compares
 * the answers with the recorders known so far, and reports through the log, the posted results and
 * the shared map. The map and the set of checked MACs live in the fixture and carry over between
 * rounds, so the order of the rounds within a test matters.
 */
#include "wifi/discovery.h"

#include "sim/wifi/recorder_sim.h"
#include "support/log_capture.h"
#include "unit/wifi/recording_results.h"
#include "unit/wifi/wifi_test_client.h"

#include <gtest/gtest.h>

namespace quorv::wifi {
namespace {

const std::string kA = "a1b2c3d4e5f6";
const std::string kB = "b1b2c3d4e5f6";
const std::string kMacA = "A1:B2:C3:D4:E5:F6";
const std::string kMacB = "B1:B2:C3:D4:E5:F6";

// Two recorders on the network and one name that nobody answers.
class DiscoveryTest : public ::testing::Test {
protected:
    // Runs one full round and returns when it is over, so the tests can look at the outcome at
    // once.
    void run(const std::vector<std::string>& names) {
        search_devices(*client, discovered, names, results, checked, ota_pending);
    }

    sim::RecorderSim a{kA};
    sim::RecorderSim b{kB};
    // Both simulators are declared above because their addresses are needed here. The last entry
    // sends the third name to port 1 of the local machine, where the connection fails.
    std::unique_ptr<HttpClient> client = test::make_client(
        {a.connect_to(kA + ".local"), b.connect_to(kB + ".local"), "c1b2c3d4e5f6.local:80:127.0.0.1:1"});
    DiscoveredRecorders discovered;
    test::RecordingResults results;
    std::shared_ptr<FirmwareCheckMacs> checked = std::make_shared<FirmwareCheckMacs>();
    std::atomic<bool> ota_pending{false};
    quorv::test::LogCapture log;
};

TEST_F(DiscoveryTest, FoundAndLost) {
    // Gives B another hardware version than A's 3, so both model names appear: hw=1 is reported as
    // K512WiFi and as version 1.0.9 with sw=9.
    b.set_system_info(R"({"hw_version":1,"sw_version":9})");
    run({kA, kB, "c1b2c3d4e5f6"});
    EXPECT_EQ(discovered.snapshot(),
              (DiscoveredRecorders::Map{{kMacA, kA + ".local"}, {kMacB, kB + ".local"}}));
    EXPECT_TRUE(log.contains("[INFO] WiFi: found K513WiFi " + kMacA + " at " + kA + ".local (hw=3 sw=17)"));
    EXPECT_TRUE(log.contains("[INFO] WiFi: found K512WiFi " + kMacB + " at " + kB + ".local (hw=1 sw=9)"));
    EXPECT_TRUE(log.contains("[INFO] WiFi SearchDevices: 2 device(s) active"));
    EXPECT_EQ(results.starting_with("device_found").size(), 2u);
    // No waiting time is allowed: the result must have been posted by the time the round returned.
    EXPECT_TRUE(results.wait_for("device_found " + kMacB + " 1.0.9 512 9", std::chrono::milliseconds(0)));
    EXPECT_EQ(results.starting_with("discovery_done"),
              std::vector<std::string>{"discovery_done " + kMacA + " " + kMacB});

    // The second run finds the same: no found line, no count line, but the found results again.
    log.clear();
    results.clear();
    // Marks both as checked, so that the loss of B below can be seen to remove its mark and leave
    // A's.
    checked->insert(kMacA);
    checked->insert(kMacB);
    run({kA, kB});
    EXPECT_FALSE(log.contains("WiFi: found"));
    EXPECT_FALSE(log.contains("device(s) active"));
    EXPECT_EQ(results.starting_with("device_found").size(), 2u);

    // B goes away.
    log.clear();
    // B still answers, but it is no longer listed, and that alone makes it lost.
    run({kA});
    EXPECT_TRUE(log.contains("[INFO] WiFi: lost " + kMacB));
    EXPECT_TRUE(log.contains("[INFO] WiFi SearchDevices: 1 device(s) active"));
    EXPECT_TRUE(checked->contains(kMacA));
    EXPECT_FALSE(checked->contains(kMacB)) << "a recorder that comes back is checked again";

    // Nothing listed: everything lost, an empty list posted, no count line.
    log.clear();
    results.clear();
    run({});
    EXPECT_TRUE(discovered.snapshot().empty());
    EXPECT_TRUE(log.contains("[INFO] WiFi: lost " + kMacA));
    EXPECT_FALSE(log.contains("device(s) active"));
    // The closing result is posted even without recorders, so a receiver can empty its list.
    EXPECT_EQ(results.calls(), std::vector<std::string>{"discovery_done"});
}

TEST_F(DiscoveryTest, AcceptsOnlyARecorderThatAnswersAsItself) {
    // The system info is still fine, but the id differs from the name that was asked, so the
    // recorder is neither stored nor reported.
    a.set_id("ffffffffffff");
    run({kA});
    EXPECT_TRUE(discovered.snapshot().empty());
    EXPECT_FALSE(log.contains("WiFi: found"));
    EXPECT_TRUE(results.starting_with("device_found").empty());
}

TEST_F(DiscoveryTest, NoIdAskedAfterAFailedSystemInfo) {
    // A failing first request ends the exchange with this recorder, so the id request is never
    // sent.
    a.set_reply("/api/systeminfo", {500, "x"});
    run({kA});
    EXPECT_EQ(a.targets(), std::vector<std::string>{"GET /api/systeminfo"});
    EXPECT_TRUE(discovered.snapshot().empty());
}

TEST_F(DiscoveryTest, PendingUploadLeavesEverythingAsItIs) {
    // Puts A in the map beforehand. While an upload is pending the round must send no request,
    // post nothing and leave this entry as it is, without adding B.
    discovered.replace({{kMacA, kA + ".local"}});
    ota_pending = true;
    run({kA, kB});
    EXPECT_EQ(discovered.snapshot().size(), 1u);
    EXPECT_TRUE(results.calls().empty());
    EXPECT_TRUE(a.requests().empty());
}

// The scheme and the .local ending are removed whatever their letter case, and the twelve digits
// become upper-case pairs, so both spellings lead to the same map key.
TEST(CandidateMac, FromTheCandidateName) {
    EXPECT_EQ(candidate_mac("a1b2c3d4e5f6.local"), "A1:B2:C3:D4:E5:F6");
    EXPECT_EQ(candidate_mac("http://A1B2C3D4E5F6.LOCAL"), "A1:B2:C3:D4:E5:F6");
}

}  // namespace
}  // namespace quorv::wifi
