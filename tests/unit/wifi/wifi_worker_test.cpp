#include "wifi/wifi_worker.h"

#include "sim/wifi/recorder_sim.h"
#include "support/log_capture.h"
#include "unit/wifi/recording_results.h"
#include "unit/wifi/wifi_test_client.h"

#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace quorv::wifi {
namespace {

using namespace std::chrono_literals;

const std::string kName = "a1b2c3d4e5f6";
const std::string kAddress = "a1b2c3d4e5f6.local";
const std::string kMac = "A1:B2:C3:D4:E5:F6";

class WifiWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { start({sim.connect_to(kAddress)}); }
    void TearDown() override { stop(); }

    void start(std::vector<std::string> connect_to, LinkTimings timings = test::short_timings()) {
        handles = spawn_wifi_worker(results_owner, WifiWorkerConfig{timings, std::move(connect_to)});
    }
    // Drops the only sender; the thread ends.
    bool stop() {
        if (!handles.thread) return true;
        handles.sender = Sender<WifiCommand>();
        const bool ended = handles.thread->wait(5000);
        delete handles.thread;
        handles.thread = nullptr;
        return ended;
    }
    void send(WifiCommand command) { ASSERT_TRUE(handles.sender.send(std::move(command))); }
    void discover() {
        send(command::SearchDevices{{kName}});
        ASSERT_TRUE(results.wait_for("discovery_done"));
        results.clear();
    }

    quorv::test::LogCapture log;
    sim::RecorderSim sim;
    std::shared_ptr<test::RecordingResults> results_owner = std::make_shared<test::RecordingResults>();
    test::RecordingResults& results = *results_owner;
    WifiWorkerHandles handles;
};

TEST_F(WifiWorkerTest, CommandsNameTheRecorderByItsMac) {
    discover();
    EXPECT_EQ(handles.shared.discovered_recorders->address_of(kMac), kAddress);
    sim.set_event_count(3);
    send(command::ReadEvents{kAddress});
    ASSERT_TRUE(results.wait_for("events "));
    EXPECT_EQ(results.calls(), (std::vector<std::string>{"events_count 3", "events " + kMac + " 3"}));
    EXPECT_TRUE(log.contains("[INFO] WIFI: RX ReadEvents " + kMac));

    send(command::SetDateTime{kAddress, OffsetDateTime{std::chrono::sys_seconds(1741649415s), 0s}});
    ASSERT_TRUE(results.wait_for("time_sync"));
    EXPECT_TRUE(log.contains("[INFO] WiFi: SetDateTime for " + kMac));

    handles.shared.wifi_popup_open->store(true);
    send(command::WifiStatus{kAddress});
    send(command::ScanWifiNetworks{kAddress});
    ASSERT_TRUE(results.wait_for("networks " + kMac + " Biuro"));
    EXPECT_TRUE(results.wait_for("status " + kMac + " Biuro 1", 0ms));
}

TEST_F(WifiWorkerTest, StatusAndScanOnlyWhileThePopupIsOpen) {
    send(command::WifiStatus{kAddress});
    send(command::ScanWifiNetworks{kAddress});
    send(command::SetAlias{"Hala", kAddress, kMac, 6});
    ASSERT_TRUE(results.wait_for("alias"));
    EXPECT_EQ(results.calls(), std::vector<std::string>{"alias " + kMac + " Hala 1 #6"});
    EXPECT_EQ(sim.targets(), std::vector<std::string>{"POST /api/alias"});

    handles.shared.wifi_popup_open->store(true);
    send(command::WifiStatus{kAddress});
    send(command::ScanWifiNetworks{kAddress});
    ASSERT_TRUE(results.wait_for("networks"));
    // Not discovered: the recorder is named by its address.
    EXPECT_TRUE(results.wait_for("status " + kAddress + " Biuro 1", 0ms));
}

TEST_F(WifiWorkerTest, NetworkChangeQueriesTheStatusNowAndThreeTimesLater) {
    handles.shared.wifi_popup_open->store(true);
    send(command::SetWifiNetwork{"Biuro", "haslo", kAddress});
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (results.starting_with("status").size() < 4 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(results.starting_with("status").size(), 4u);
    EXPECT_EQ(sim.targets(), (std::vector<std::string>{"POST /wifidata", "GET /api/wifistatus", "GET /api/wifistatus",
                                                       "GET /api/wifistatus", "GET /api/wifistatus"}));
}

TEST_F(WifiWorkerTest, UploadClearsThePendingFlagWhateverTheOutcome) {
    sim.set_reply("/api/ota/start", {500, ""});
    handles.shared.ota_pending->store(true);
    send(command::SearchDevices{{kName}});
    send(command::StartFirmwareUpdate{"image", kAddress, kMac, 0, 0});
    ASSERT_TRUE(results.wait_for("ota_failed"));
    send(command::ReadEvents{kAddress});
    ASSERT_TRUE(results.wait_for("events "));
    EXPECT_FALSE(handles.shared.ota_pending->load());
    EXPECT_TRUE(results.starting_with("discovery_done").empty()) << "no discovery while the upload is pending";
    EXPECT_TRUE(log.contains("[INFO] WiFi: StartFirmwareUpdate for " + kMac + " (5 bytes)"));

    handles.shared.ota_pending->store(true);
    send(command::ResumeDiscovery{});
    discover();
    EXPECT_FALSE(handles.shared.ota_pending->load());
}

TEST_F(WifiWorkerTest, DiscoveryRequestsMergeWhileOneIsQueuedOrRunning) {
    stop();
    sim::DeadPort slow(sim::DeadPort::Mode::Silent);
    LinkTimings timings = test::short_timings();
    timings.all_events = 400ms;
    timings.system_info = 400ms;
    start({sim.connect_to(kAddress), slow.connect_to("slow.local")}, timings);

    // Queued behind a slow command: five requests make one run.
    send(command::ReadEvents{"slow.local"});
    for (int i = 0; i < 5; ++i) send(command::SearchDevices{{kName}});
    ASSERT_TRUE(results.wait_for("discovery_done"));
    send(command::ReadEvents{kAddress});
    ASSERT_TRUE(results.wait_for("events "));
    EXPECT_EQ(results.starting_with("discovery_done").size(), 1u);
    const auto targets = sim.targets();
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "GET /api/systeminfo"), 1);

    // A request that comes while a run is going joins that run.
    results.clear();
    send(command::SearchDevices{{"slow"}});
    std::this_thread::sleep_for(100ms);
    send(command::SearchDevices{{kName}});
    send(command::ReadEvents{kAddress});
    ASSERT_TRUE(results.wait_for("events "));
    EXPECT_EQ(results.starting_with("discovery_done").size(), 1u);
}

TEST_F(WifiWorkerTest, DroppingEverySenderEndsTheThread) {
    EXPECT_TRUE(stop());
    EXPECT_EQ(log.count("[ERROR] WiFi worker channel error: "), 1u);
}

}  // namespace
}  // namespace quorv::wifi
