/*
 * Runs whole firmware uploads against the simulated recorder and checks the chunks sent, the bytes
 * that arrived and the order of the reported results. An upload reports its start, posts the size,
 * sends data in chunks of at most 4096 bytes, and moves on by as many bytes as the recorder
 * acknowledges. Reboot progress and a final "done" follow, or a single "failed" from whichever
 * step went wrong. The tests steer the path through the simulator's start status and
 * acknowledgement function.
 */
#include "wifi/firmware_upload.h"

#include "sim/wifi/recorder_sim.h"
#include "support/log_capture.h"
#include "unit/wifi/recording_results.h"
#include "unit/wifi/wifi_test_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace quorv::wifi {
namespace {

const std::string kAddress = "a1b2c3d4e5f6.local";
const std::string kMac = "A1:B2:C3:D4:E5:F6";

std::string image_of(std::size_t size) {
    std::string image(size, '\0');
    // Mixing in i >> 8 makes neighbouring 256-byte blocks differ: byte 0 is 0x00, byte 256 is 0x01
    // and byte 4096 is 0x10. Without it the pattern would repeat every 256 bytes and a chunk
    // written at the wrong offset could go unnoticed.
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<char>((i * 131) ^ (i >> 8));
    return image;
}

class FirmwareUploadTest : public ::testing::Test {
protected:
    command::StartFirmwareUpdate update(std::size_t size, std::uint32_t from_server = 1) {
        // With from_server 0 the last field is 0 as well, and the upload then ends in "ota_done
        // ... none" instead of 42.
        return command::StartFirmwareUpdate{image_of(size), kAddress, kMac, from_server, from_server ? 42u : 0u};
    }
    // Looks at data posts only, so the start request and whatever follows the transfer do not
    // disturb the list.
    std::vector<std::string> chunk_sizes() const {
        std::vector<std::string> sizes;
        for (const auto& request : sim.requests())
            if (request.target == "/api/ota/data") sizes.push_back(std::to_string(request.body.size()));
        return sizes;
    }

    sim::RecorderSim sim;
    std::unique_ptr<HttpClient> client = test::make_client({sim.connect_to(kAddress)});
    test::RecordingResults results;
    quorv::test::LogCapture log;
};

TEST_F(FirmwareUploadTest, FullAcknowledgements) {
    wifi_ota_update(*client, update(10000), results);
    EXPECT_EQ(sim.requests().front().body, R"({"size":10000,"version":0})");
    // 4096 + 4096 + 1808 = 10000. Progress is rounded down: 4096 of 10000 is 40.96 and shows as
    // 40, 8192 shows as 81.
    EXPECT_EQ(chunk_sizes(), (std::vector<std::string>{"4096", "4096", "1808"}));
    EXPECT_EQ(sim.uploaded(), image_of(10000));
    EXPECT_EQ(results.starting_with("ota_progress"),
              (std::vector<std::string>{"ota_progress " + kMac + " 40", "ota_progress " + kMac + " 81",
                                        "ota_progress " + kMac + " 100"}));
    const auto calls = results.calls();
    EXPECT_EQ(calls.front(), "ota_started " + kMac);
    EXPECT_EQ(calls.back(), "ota_done " + kMac + " 42");
    // How many reboot steps are reported is left open; they have to begin at 0, never go back and
    // stay at or below 80. The substring starts at the last space, which std::stoi skips.
    std::vector<int> reboot;
    for (const auto& call : results.starting_with("ota_reboot")) reboot.push_back(std::stoi(call.substr(call.rfind(' '))));
    ASSERT_FALSE(reboot.empty());
    EXPECT_EQ(reboot.front(), 0);
    EXPECT_TRUE(std::is_sorted(reboot.begin(), reboot.end()));
    EXPECT_LE(reboot.back(), 80);
    EXPECT_TRUE(log.contains("[INFO] WiFi OTA start OK \u2014 10000 bytes to a1b2c3d4e5f6.local"));
    EXPECT_TRUE(log.contains("[INFO] WiFi OTA data transfer complete: 10000 bytes sent to a1b2c3d4e5f6.local"));
}

TEST_F(FirmwareUploadTest, ShortAcknowledgementsResendTheRest) {
    sim.set_ota_ack([](std::size_t size) { return static_cast<std::uint32_t>(size > 1000 ? 1000 : size); });
    wifi_ota_update(*client, update(5000, 0), results);
    // Each post starts at the first byte not yet acknowledged and takes up to 4096 bytes: from
    // offset 0 that is 4096, from 1000 the remaining 4000, then 3000, 2000 and 1000.
    EXPECT_EQ(chunk_sizes(), (std::vector<std::string>{"4096", "4000", "3000", "2000", "1000"}));
    EXPECT_EQ(sim.uploaded(), image_of(5000));
    EXPECT_EQ(results.calls().back(), "ota_done " + kMac + " none");
}

TEST_F(FirmwareUploadTest, BadAcknowledgementsFailTheUpload) {
    // The two counts that cannot be followed: 0 would send the same chunk for ever, and 5000 is
    // more than the 4096 bytes sent, so it would skip part of the image.
    for (std::uint32_t ack : {0u, 5000u}) {
        SCOPED_TRACE(ack);
        results.clear();
        sim.set_ota_ack([ack](std::size_t) { return ack; });
        wifi_ota_update(*client, update(10000), results);
        EXPECT_EQ(results.calls().back(), "ota_failed " + kMac + " OTA data send error at 0 bytes: the recorder "
                                          "acknowledged " + std::to_string(ack) + " of 4096 bytes");
        EXPECT_TRUE(results.starting_with("ota_done").empty());
    }
}

TEST_F(FirmwareUploadTest, StartFailures) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::size_t size;
        std::string message;
        std::size_t requests;
    };
    // The status is compared exactly, so "OK" in capitals counts as a rejection. An empty image
    // fails before any request is made.
    const Case cases[] = {
        {"empty image", [] {}, 0, "Failed to start OTA: the firmware image is empty", 0},
        {"rejected", [this] { sim.set_ota_start_status("OK"); }, 100, "OTA start rejected by device: OK", 1},
        {"start error", [this] { sim.set_reply("/api/ota/start", {500, "x"}); }, 100, "Failed to start OTA: HTTP status 500", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The simulator is shared by all cases and keeps its requests, so only the difference
        // belongs to this one. Arrangements stay in force too: the error reply of the last case
        // has to win over the "OK" status left by the one before.
        const std::size_t before = sim.requests().size();
        results.clear();
        c.arrange();
        wifi_ota_update(*client, update(c.size), results);
        EXPECT_EQ(results.calls().front(), "ota_started " + kMac);
        // Just the start and the failure, with no progress between them.
        ASSERT_EQ(results.calls().size(), 2u);
        EXPECT_TRUE(results.calls().back().starts_with("ota_failed " + kMac + " " + c.message)) << results.calls().back();
        EXPECT_EQ(sim.requests().size() - before, c.requests) << "no data after a failed start";
        // The log is not cleared between cases; this still proves something because the three
        // messages differ.
        EXPECT_TRUE(log.contains("[ERROR] " + c.message));
    }
}

TEST_F(FirmwareUploadTest, DataFailureNamesTheOffset) {
    int chunks = 0;
    // The first chunk is taken in full and the second refused, so the error has to name offset
    // 4096, the bytes accepted so far.
    sim.set_ota_ack([&chunks](std::size_t size) { return ++chunks == 2 ? 0u : static_cast<std::uint32_t>(size); });
    wifi_ota_update(*client, update(10000), results);
    EXPECT_TRUE(results.calls().back().starts_with("ota_failed " + kMac + " OTA data send error at 4096 bytes: "));
}

}  // namespace
}  // namespace quorv::wifi
