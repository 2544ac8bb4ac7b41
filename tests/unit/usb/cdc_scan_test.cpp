#include "cdc_rig.h"
#include "support/log_capture.h"
#include "usb/cdc_port_access.h"
#include "usb/cdc_scan.h"

#include <gmock/gmock.h>

namespace quorv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kMac = "24:0A:C4:12:34:56";

void no_mac(sim::RecorderCore& core) {
    core.set_mac({0, 0, 0, 0, 0, 0});
    core.set_model_byte(4);  // K513
}

std::vector<std::uint8_t> command_bytes(const sim::RecorderCore& core) {
    std::vector<std::uint8_t> out;
    for (const auto& frame : core.frames()) out.push_back(frame[0]);
    return out;
}

TEST(CdcScan, ArrivalIdentifiesSetsTheClockAndTakesTheAlias) {
    CdcWorkerRig rig;
    std::vector<std::string> checks;
    rig.check_firmware = [&](const std::string& mac, int model, std::uint8_t byte) {
        checks.push_back(mac + " " + std::to_string(model) + " " + std::to_string(byte));
        return true;
    };
    auto& core = rig.bench.plug([](sim::RecorderCore& c) { c.set_nvs_text(0, "Hala A"); });
    LogCapture log;
    rig.scan();
    const std::string port = rig.bench.path(0);

    // Identity registers, MAC, alias; then the clock (FILLBUFFER, SAVEBUFFER) and the alias again.
    const auto commands = command_bytes(core);
    ASSERT_GE(commands.size(), 6u);
    EXPECT_THAT(std::vector<std::uint8_t>(commands.begin(), commands.begin() + 6),
                ElementsAre(0xFC, 0xFC, 0xF5, 0xFE, 0xFD, 0xF5));
    EXPECT_THAT(rig.results.lines(),
                ElementsAre("placeholders " + port, "placeholders", "new_recorder " + std::string(kMac) + " 512 2",
                            "version " + std::string(kMac) + " 7 1.0.7", "presence " + std::string(kMac) + " |",
                            "alias_read " + std::string(kMac) + " Hala A", "last_card " + std::string(kMac) + " 0000000000"));
    EXPECT_THAT(checks, ElementsAre(std::string(kMac) + " 512 7"));
    EXPECT_TRUE(log.contains("[cdc_scan] found port=" + port + " mac=" + kMac + " model=512 fw=1.0.7"));
    EXPECT_EQ(rig.worker().state().port_identities.at(port), kMac);

    // The next scan finds nothing new and talks to nobody but the poll.
    rig.results.clear();
    core.clear_frames();
    rig.scan();
    EXPECT_THAT(rig.results.lines_of("new_recorder"), IsEmpty());
    EXPECT_THAT(rig.results.lines_of("presence"), ElementsAre("presence " + std::string(kMac) + " |"));
    EXPECT_THAT(command_bytes(core), ElementsAre(0xFC));
}

TEST(CdcScan, FirmwareBytesDecideTheTextAndTheAliasRead) {
    struct Case {
        std::uint8_t byte;
        const char* text;
        bool alias_read;
    };
    for (const Case c : {Case{3, "1.0.4", false}, Case{4, "1.0.5", true}, Case{5, "1.0.5", true}, Case{7, "1.0.7", true}}) {
        CdcWorkerRig rig;
        auto& core = rig.bench.plug([&](sim::RecorderCore& r) {
            r.set_firmware_byte(c.byte);
            r.set_nvs_text(0, "A");
        });
        rig.scan();
        EXPECT_THAT(rig.results.lines_of("version"), ElementsAre("version " + std::string(kMac) + " " +
                                                                 std::to_string(c.byte) + " " + c.text))
            << int(c.byte);
        const auto commands = command_bytes(core);
        EXPECT_EQ(std::count(commands.begin(), commands.end(), 0xF5), c.alias_read ? 2 : 0) << int(c.byte);
    }
}

TEST(CdcScan, RecordersWithoutMacGetNumberedPseudoMacs) {
    CdcWorkerRig rig;
    rig.bench.plug(no_mac);
    rig.bench.plug(no_mac);
    LogCapture log;
    rig.scan();
    EXPECT_THAT(rig.results.lines_of("new_recorder"), ElementsAre("new_recorder K513W 513 2", "new_recorder K513W-2 513 2"));
    EXPECT_TRUE(log.contains("[cdc_scan] found port=" + rig.bench.path(1) + " (bez MAC-a) pseudo=K513W-2 model=513 fw=1.0.7"));
}

TEST(CdcScan, IncompleteAnswersAreRetriedAndKeepThePlaceholder) {
    CdcWorkerRig rig;
    auto& core = rig.bench.plug([](sim::RecorderCore& r) { r.set_model_byte(9); });
    LogCapture log;
    rig.scan();
    rig.scan();
    const std::string port = rig.bench.path(0);
    EXPECT_THAT(rig.results.lines_of("placeholders"),
                ElementsAre("placeholders " + port, "placeholders " + port, "placeholders " + port, "placeholders " + port));
    EXPECT_EQ(log.count("[cdc_scan] MAC ok ale model/firmware/alias niekompletne, port=" + port +
                        " — czekam na pełną odpowiedź"),
              2u);
    EXPECT_THAT(rig.results.lines_of("new_recorder"), IsEmpty());

    // A recorder that does not answer the alias read is not identified either.
    core.set_model_byte(3);
    core.set_fault(0xF5, sim::Fault{.times = -1, .no_reply = true});
    rig.scan();
    EXPECT_THAT(rig.results.lines_of("new_recorder"), IsEmpty());
    core.clear_faults();
    rig.scan();
    EXPECT_THAT(rig.results.lines_of("new_recorder"), ElementsAre("new_recorder " + std::string(kMac) + " 512 2"));
}

TEST(CdcScan, MacRecorderUnpluggedIsLostAndAnnouncedAgainOnReturn) {
    CdcWorkerRig rig;
    rig.bench.plug();
    rig.scan();
    LogCapture log;
    rig.results.clear();
    rig.bench.unlist(0);
    rig.scan();
    EXPECT_TRUE(log.contains("Lost connection with: " + std::string(kMac)));
    EXPECT_THAT(rig.results.lines_of("presence"), ElementsAre("presence | " + std::string(kMac)));
    EXPECT_TRUE(rig.worker().state().open_ports.empty());

    rig.bench.relist(0);
    rig.scan();
    EXPECT_THAT(rig.results.lines_of("new_recorder"), ElementsAre("new_recorder " + std::string(kMac) + " 512 2"));
}

TEST(CdcScan, PseudoMacWithinItsAllowanceComesBackWithoutArrivalWork) {
    CdcWorkerRig rig;
    std::vector<std::string> checks;
    rig.check_firmware = [&](const std::string& mac, int, std::uint8_t) {
        checks.push_back(mac);
        return true;
    };
    auto& core = rig.bench.plug(no_mac);
    rig.scan();
    rig.bench.unlist(0);
    rig.scan();
    rig.scan();
    EXPECT_TRUE(rig.worker().state().known_identities.contains("K513W"));
    EXPECT_EQ(rig.worker().state().miss_counts.at("K513W"), 2u);

    rig.results.clear();
    core.clear_frames();
    rig.bench.relist(0);
    rig.scan();
    EXPECT_THAT(rig.results.lines_of("new_recorder"), IsEmpty());
    EXPECT_THAT(rig.results.lines_of("version"), ElementsAre("version K513W 7 1.0.7"));
    EXPECT_THAT(checks, ElementsAre("K513W", "K513W"));
    // No clock write on the return: only identification and the poll talk to it.
    const auto commands = command_bytes(core);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), 0xFE), 0);
    EXPECT_FALSE(rig.worker().state().miss_counts.contains("K513W"));
}

TEST(CdcScan, PseudoMacMissedThreeTimesIsForgottenButNotDeleted) {
    CdcWorkerRig rig;
    rig.bench.plug(no_mac);
    rig.scan();
    rig.bench.unlist(0);
    for (int i = 0; i < 3; ++i) rig.scan();
    EXPECT_FALSE(rig.worker().state().known_identities.contains("K513W"));
    EXPECT_FALSE(rig.worker().state().miss_counts.contains("K513W"));
    rig.scan();
    EXPECT_THAT(rig.results.lines_of("presence").back(), "presence |");

    rig.bench.relist(0);
    rig.scan();
    EXPECT_THAT(rig.results.lines_of("new_recorder"), ElementsAre("new_recorder K513W 513 2", "new_recorder K513W 513 2"));
}

TEST(CdcScan, NothingFromThePasswordSlotsIsReadOrLogged) {
    CdcWorkerRig rig;
    auto& core = rig.bench.plug([](sim::RecorderCore& r) {
        r.set_nvs_text(2, "tajne-haslo");
        r.set_nvs_text(3, "haslo-rejestratora");
    });
    LogCapture log;
    rig.scan();
    for (const auto& frame : core.frames()) {
        if (frame[0] == 0xF5) {
            EXPECT_EQ(frame[1], 0) << "NVS slot read by the scan";
        }
    }
    EXPECT_FALSE(log.contains("tajne-haslo"));
    EXPECT_FALSE(log.contains("haslo-rejestratora"));
}

TEST(CdcScan, PseudoMacsAreShortIdentities) {
    EXPECT_TRUE(is_pseudo_mac("K512W"));
    EXPECT_TRUE(is_pseudo_mac("K513W-22"));
    EXPECT_FALSE(is_pseudo_mac(kMac));
}

}  // namespace
}  // namespace quorv::test

namespace quorv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FindCdcPorts, SimulatedPortsComeFromTheEnvironment) {
    CdcBench bench;
    bench.plug();
    bench.plug();
    const std::string first = bench.path(0);
    const std::string second = bench.path(1);
    ASSERT_EQ(setenv("QUORV_SERIAL_PORTS", (first + "::" + second).c_str(), 1), 0);
    const auto all = find_cdc_ports();
    const auto without_first = find_cdc_ports(first);
    unsetenv("QUORV_SERIAL_PORTS");
    EXPECT_THAT(all, ElementsAre(first, second));
    EXPECT_THAT(without_first, ElementsAre(second));
    EXPECT_THAT(find_cdc_ports(), IsEmpty());
}

}  // namespace
}  // namespace quorv::test
