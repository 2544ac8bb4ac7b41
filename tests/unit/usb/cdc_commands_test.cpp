#include "cdc_rig.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <QThread>

namespace quorv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kMac = "24:0A:C4:12:34:56";

std::chrono::sys_seconds noon() {
    return std::chrono::sys_days{std::chrono::year{2026} / 3 / 14} + std::chrono::hours(12);
}

std::vector<std::uint8_t> image(std::size_t size) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * 7);
    return out;
}

// One recorder plugged in and identified by a first scan.
struct ScannedRig : CdcWorkerRig {
    ScannedRig() {
        core = &bench.plug([](sim::RecorderCore& r) {
            r.add_events(5);
            r.set_wifi(true, "Biuro");
            r.set_scan_results({{-70, "Slaby"}, {-40, "Biuro"}});
            r.set_nvs_text(3, "haslo");
        });
        scan();
        results.clear();
    }
    sim::RecorderCore* core = nullptr;
};

TEST(CdcCommands, EachCommandReportsItsResultForAFoundAndAnUnknownRecorder) {
    struct Case {
        CdcCommand found;
        std::string found_line;
        CdcCommand unknown;
        std::string unknown_line;
    };
    const std::string mac = kMac;
    const std::vector<Case> cases{
        {cdc_command::SetDateTime{mac, noon()}, "time_sync " + mac + " ok", cdc_command::SetDateTime{"K512W", noon()},
         "time_sync K512W failed"},
        {cdc_command::SaveAlias{mac, "Brama", 4}, "alias_result " + mac + " Brama ok #4", cdc_command::SaveAlias{"K512W", "X", 5},
         "alias_result K512W X failed #5"},
        {cdc_command::WifiStatus{mac}, "wifi_status " + mac + " connected Biuro", cdc_command::WifiStatus{"K512W"},
         "wifi_status K512W none"},
        {cdc_command::ScanWifiNetworks{mac}, "networks " + mac + " Biuro Slaby", cdc_command::ScanWifiNetworks{"K512W"},
         "networks K512W"},
        {cdc_command::ReadEvents{mac}, "events " + mac + " 5", cdc_command::ReadEvents{"K512W"}, "fetch_failed"},
        {cdc_command::EraseFlash{mac}, "erase ok", cdc_command::EraseFlash{"K512W"}, "erase failed"},
        {cdc_command::WifiReset{mac}, "wifi_reset ok", cdc_command::WifiReset{"K512W"}, "wifi_reset failed"},
    };
    for (const auto& c : cases) {
        ScannedRig rig;
        rig.run(c.found);
        rig.run(c.unknown);
        EXPECT_THAT(rig.results.lines(), ElementsAre(c.found_line, c.unknown_line));
        // The port went back after the command: the recorder is still polled.
        EXPECT_TRUE(rig.worker().state().open_ports.contains(rig.bench.path(0)));
    }
}

TEST(CdcCommands, CommandsChangeTheRecorder) {
    ScannedRig rig;
    rig.run(cdc_command::SaveAlias{kMac, "Brama"});
    EXPECT_EQ(rig.core->nvs(0), std::vector<std::uint8_t>({'B', 'r', 'a', 'm', 'a'}));
    rig.run(cdc_command::EraseFlash{kMac});
    EXPECT_EQ(rig.core->event_count(), 0u);
    rig.run(cdc_command::WifiReset{kMac});
    EXPECT_TRUE(rig.core->nvs(3).empty());  // the recorder's password is cleared after a reset
}

TEST(CdcCommands, NotFoundLinesAreLogged) {
    ScannedRig rig;
    LogCapture log;
    rig.run(cdc_command::SetDateTime{"K512W", noon()});
    rig.run(cdc_command::ReadEvents{"K512W"});
    EXPECT_TRUE(log.contains("SetDateTime (K512W): urządzenie nie znalezione (brak uchwytu na porcie)"));
    EXPECT_TRUE(log.contains("cdc ReadEvents: K512W nie znaleziony"));
}

TEST(CdcCommands, FailedWifiResetLeavesThePassword) {
    ScannedRig rig;
    rig.core->set_fault(0xF2, sim::Fault{.times = -1, .refuse = true});
    rig.run(cdc_command::WifiReset{kMac});
    EXPECT_THAT(rig.results.lines(), ElementsAre("wifi_reset failed"));
    EXPECT_FALSE(rig.core->nvs(3).empty());
}

// A value over its 60-byte slot: INVALID_WIFI, nothing written, no status readings now or later.
TEST(CdcCommands, TooLongWifiValueIsRefusedWithoutStatusReadings) {
    const std::string fits(60, 'p');
    struct Case {
        std::string ssid, password;
    };
    std::string polish_name;  // 31 characters, 62 bytes
    for (int i = 0; i < 31; ++i) polish_name += "\u0105";
    for (const Case& c : {Case{"Dom", std::string(61, 'p')}, Case{std::string(61, 's'), "haslo1234"},
                          Case{polish_name, "haslo1234"}}) {
        ScannedRig rig;
        rig.core->set_nvs_text(1, "Stara");
        rig.core->clear_frames();
        rig.run(cdc_command::SetWifiNetwork{kMac, c.ssid, c.password});
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        rig.worker().run_commands(rig.channel.second);
        EXPECT_THAT(rig.results.lines(), ElementsAre("wifi_data_invalid"));
        EXPECT_THAT(rig.core->frames(), IsEmpty());
        EXPECT_EQ(rig.core->nvs(1), std::vector<std::uint8_t>({'S', 't', 'a', 'r', 'a'}));
    }
    ScannedRig rig;
    rig.run(cdc_command::SetWifiNetwork{kMac, "Dom", fits});
    EXPECT_THAT(rig.results.lines(), ElementsAre("wifi_status_after_save " + std::string(kMac) + " connected Biuro"));
    EXPECT_EQ(rig.core->nvs(2).size(), 60u);
}

TEST(CdcCommands, FirmwareUploadStagesThenTheRestartWaitEndsOnReappearance) {
    ScannedRig rig;
    rig.run(cdc_command::FirmwareUpdate{kMac, image(1000), 17});
    const auto lines = rig.results.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "ota_started " + std::string(kMac));
    EXPECT_EQ(lines.back(), "ota_written " + std::string(kMac));
    EXPECT_EQ(rig.results.lines_of("ota_percent").back(), "ota_percent " + std::string(kMac) + " 100");
    // The data frames get no reply: the simulator may still be reading the last ones.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (rig.core->ota_image().size() < 1000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(rig.core->ota_image(), image(1000));
    EXPECT_TRUE(rig.worker().state().port_identities.empty());
    EXPECT_TRUE(rig.worker().state().reboot_waits.contains(kMac));

    rig.results.clear();
    rig.tick();
    EXPECT_THAT(rig.results.lines_of("restart_detected"), ElementsAre("restart_detected " + std::string(kMac) + " 1.0.7 7"));
    EXPECT_TRUE(rig.worker().state().reboot_waits.empty());
    EXPECT_THAT(rig.results.lines_of("reboot_done"), IsEmpty());
}

TEST(CdcCommands, RestartWaitFinishesOnItsOwnWhenTheRecorderStaysAway) {
    ScannedRig rig;
    rig.run(cdc_command::FirmwareUpdate{kMac, image(300), std::nullopt});
    rig.bench.unlist(0);
    rig.results.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (rig.results.lines_of("reboot_done").empty() && std::chrono::steady_clock::now() < deadline) {
        rig.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto percents = rig.results.lines_of("reboot_percent");
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), "reboot_percent " + std::string(kMac) + " 0");
    EXPECT_EQ(percents.back(), "reboot_percent " + std::string(kMac) + " 80");
    EXPECT_THAT(rig.results.lines_of("reboot_done"), ElementsAre("reboot_done " + std::string(kMac) + " -"));
}

TEST(CdcCommands, FailedUploadKeepsThePortAndAnUnknownRecorderIsReportedFailed) {
    ScannedRig rig;
    rig.core->set_fault(0xFA, sim::Fault{.times = -1, .refuse = true});
    rig.run(cdc_command::FirmwareUpdate{kMac, image(100), 3});
    EXPECT_EQ(rig.results.lines_of("ota_failed").size(), 1u);
    EXPECT_EQ(rig.results.lines_of("ota_failed").front().rfind("ota_failed " + std::string(kMac) + " Blad podczas aktualizacji: ", 0), 0u);
    EXPECT_TRUE(rig.worker().state().open_ports.contains(rig.bench.path(0)));
    EXPECT_TRUE(rig.worker().state().reboot_waits.empty());

    // A recorder without an open port: the user's progress popup still gets its end.
    rig.results.clear();
    rig.run(cdc_command::FirmwareUpdate{"K513W", image(100), 3});
    EXPECT_THAT(rig.results.lines(), ElementsAre("ota_failed K513W Blad podczas aktualizacji: No device connected"));
}

// The real thread: a presented tag reaches the results, a WiFi save brings three more readings.
TEST(CdcThread, ArrivalTagAndWifiReadingsThroughTheThread) {
    CdcBench bench;
    auto& core = bench.plug([](sim::RecorderCore& r) { r.set_wifi(true, "Biuro"); });
    auto results = std::make_shared<RecordedCdcResults>();
    CdcWorkerConfig config{{}, bench.finder(), fast_timings(), fast_schedule()};
    CdcWorkerHandle handle = spawn_cdc_worker(results, config);

    EXPECT_TRUE(results->wait_for("new_recorder " + std::string(kMac) + " 512 2"));
    core.set_last_card({0x00, 0x12, 0xAB, 0x34, 0xCD});
    EXPECT_TRUE(results->wait_for("last_card " + std::string(kMac) + " 0012AB34CD"));
    // The poll cleared the waiting card on the recorder.
    EXPECT_TRUE(results->wait_for("last_card " + std::string(kMac) + " 0000000000"));

    static_cast<void>(handle.sender.send(cdc_command::SetWifiNetwork{kMac, "Dom", "haslo1234"}));
    EXPECT_TRUE(results->wait_for("wifi_status_after_save " + std::string(kMac) + " connected Biuro"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (results->lines_of("wifi_status ").size() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(results->lines_of("wifi_status ").size(), 3u);
    EXPECT_EQ(core.nvs(1), std::vector<std::uint8_t>({'D', 'o', 'm'}));

    // Letting the handle go stops the thread.
    QThread* thread = handle.thread;
    handle = {};
    EXPECT_TRUE(thread->wait(5000));
    delete thread;
}

}  // namespace
}  // namespace quorv::test
